#include "logoimage.h"

#include <QBuffer>
#include <QImageReader>

namespace plovet {

QImage DecodeLogo(const QByteArray &data, int side)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > MaxLogoSide || size.height() > MaxLogoSide)
        return {};
    // Formats that can decode at a smaller size do; the others are scaled
    // after decoding, which the limit above keeps small.
    const QSize shown = size.scaled(side, side, Qt::KeepAspectRatio);
    if (shown.isEmpty())
        return {};
    reader.setScaledSize(shown);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != shown)
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace plovet
