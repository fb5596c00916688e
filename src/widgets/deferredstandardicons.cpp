#include "deferredstandardicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace plovet {

namespace {

// Stands for the base style's icon `which` and asks the style for it the
// first time the icon is drawn or measured.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle *style, QStyle::StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget)
        : m_style(const_cast<QStyle *>(style)), m_which(which), m_widget(const_cast<QWidget *>(widget))
    {
        if (option) {
            // The common part (direction, palette, state) is kept; the copy
            // must not claim to be the richer option it was cut from.
            m_option = *option;
            m_option->type = QStyleOption::SO_Default;
            m_option->version = QStyleOption::Version;
        }
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }

    QString iconName() override { return made().name(); }

    QIconEngine *clone() const override
    {
        auto *copy = new DeferredIconEngine(m_style, m_which, nullptr, m_widget);
        copy->m_option = m_option;
        copy->m_icon = m_icon;
        copy->m_made = m_made;
        return copy;
    }

    QString key() const override { return QStringLiteral("plovet-deferred-standard-icon"); }

private:
    const QIcon &made()
    {
        if (!m_made) {
            m_made = true;
            // A style that was replaced meanwhile is gone; the icon is then
            // the one the present style draws.
            const QStyle *style = m_style ? m_style.data() : QApplication::style();
            if (style)
                m_icon = style->standardIcon(m_which, m_option ? &*m_option : nullptr, m_widget);
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QStyleOption> m_option;
    QPointer<QWidget> m_widget;
    QIcon m_icon;
    bool m_made = false;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle *base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    return QIcon(new DeferredIconEngine(baseStyle(), which, option, widget));
}

} // namespace plovet
