/*
 * Maps each Picture to the name of a drawn picture and hands out pixmaps drawn at the asked size,
 * or icons backed by DrawnIconEngine. The engine draws each square size the first time it is asked
 * for and keeps it in its own cache. Several Pictures share one drawing: StreamAddress uses the
 * GetStream one, AdditionalSettings the Scheduler one, Preferences the Settings one.
 */
#include "artwork.h"

#include "drawnpicture.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace plovet::artwork {

namespace {

QString nameOf(Picture which)
{
    switch (which) {
    case Picture::GetStream:
    case Picture::StreamAddress:
        return QStringLiteral("getstream");
    case Picture::Stations:
        return QStringLiteral("stations");
    case Picture::Scheduler:
    case Picture::AdditionalSettings:
        return QStringLiteral("scheduler");
    case Picture::Settings:
    case Picture::Preferences:
        return QStringLiteral("settings");
    case Picture::Help:
        return QStringLiteral("help");
    case Picture::Tips:
        return QStringLiteral("tips");
    case Picture::About:
        return QStringLiteral("about");
    case Picture::Exit:
        return QStringLiteral("exit");
    case Picture::OutputLocation:
        return QStringLiteral("folder");
    case Picture::StreamInformation:
        return QStringLiteral("note");
    case Picture::FileInformation:
        return QStringLiteral("document");
    }
    // Reached only for a value outside the enumerators; drawnPicture then gets an empty name.
    return QString();
}

// An icon whose sizes are read from the drawn pictures when first shown (a
// menu's icons when the menu first opens), not all of them at the start.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(QString name) : m_name(std::move(name)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // A request that is not square gets a square of the smaller side: 32×24 gives 24×24.
        const int side = qMin(size.width(), size.height());
        if (side <= 0)
            return QPixmap();
        // operator[] inserts a null pixmap on first use, so the isNull test draws each size once
        // per engine.
        QPixmap &drawn = m_drawn[side];
        if (drawn.isNull())
            drawn = drawnPicture(m_name, QSize(side, side));
        // Normal and Active share the cached picture; Disabled and Selected are derived from it
        // again on every call.
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return drawn;
        // Disabled and selected as Qt's own icons look.
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Drawn in device pixels: a 16×16 rect at ratio 2 asks for 32×32 and marks it ratio 2, so
        // it covers 16×16 logical pixels sharply.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Agrees with pixmap(): the square of the smaller side, whatever is asked.
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // The sizes Qt is told of when it chooses; pixmap() still draws any other size it is asked
        // for.
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QString key() const override { return QStringLiteral("plovet-drawn"); }
    // A clone gets the name only and starts with an empty cache.
    QIconEngine *clone() const override { return new DrawnIconEngine(m_name); }

private:
    QString m_name;
    QHash<int, QPixmap> m_drawn;
};

} // namespace

QPixmap picture(Picture which, int size)
{
    return drawnPicture(nameOf(which), QSize(size, size));
}

QIcon icon(Picture which)
{
    // Each call makes a new engine, so icons made separately do not share drawn sizes.
    return QIcon(new DrawnIconEngine(nameOf(which)));
}

QIcon programIcon()
{
    return icon(Picture::GetStream);
}

QPixmap qualityPicture(int level)
{
    // The level is clamped: -1 draws "quality0", 7 draws "quality3", always at 26×16.
    return drawnPicture(QStringLiteral("quality%1").arg(qBound(0, level, 3)), QSize(26, 16));
}

} // namespace plovet::artwork
