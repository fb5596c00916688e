#include "drawnpicture.h"

#include <QImageReader>

namespace plovet {

namespace {

QString drawnFile(const QString &name, QSize size)
{
    return QStringLiteral(":/artwork/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height());
}

// Read as PNG by Qt's own reader. With format detection on, Qt first offers
// the file to every image format plugin it has, loading each one (and the
// libraries behind them) into a window that only ever shows PNG files.
QPixmap readPng(const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QPixmap drawnPicture(const QString &name, QSize size)
{
    QPixmap picture = readPng(drawnFile(name, size));
    if (!picture.isNull() || size.isEmpty())
        return picture;
    const QPixmap largest = readPng(drawnFile(name, QSize(48, 48)));
    if (largest.isNull())
        return QPixmap();
    return largest.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace plovet
