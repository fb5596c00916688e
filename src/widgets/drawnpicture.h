#pragma once
// The window's pictures as drawn from their SVG files at build time
// (resources/artwork, drawn by plovet_draw_artwork under ":/artwork/"):
// NAME-WIDTHxHEIGHT.png at the sizes the window shows, the same pixels
// svgPicture() would draw, without rendering SVG at the start.

#include <QPixmap>
#include <QString>

namespace plovet {

// The picture `name` ("getstream") at `size`; a size that was not drawn is
// scaled from the largest one drawn. Empty for an unknown name.
QPixmap drawnPicture(const QString &name, QSize size);

} // namespace plovet
