/*
 * Draws an SVG file into a transparent pixmap of the given size, or returns a null pixmap when
 * unreadable.
 */
#include "svgpicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace plovet {

QPixmap svgPicture(const QString &file, QSize size)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace plovet
