#include "drawnpicture.h"

namespace plovet {

namespace {

QString drawnFile(const QString &name, QSize size)
{
    return QStringLiteral(":/artwork/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height());
}

} // namespace

QPixmap drawnPicture(const QString &name, QSize size)
{
    QPixmap picture(drawnFile(name, size), "PNG");
    if (!picture.isNull() || size.isEmpty())
        return picture;
    const QPixmap largest(drawnFile(name, QSize(48, 48)), "PNG");
    if (largest.isNull())
        return QPixmap();
    return largest.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace plovet
