#pragma once
// The programs' pictures are SVG files compiled into them (resources/artwork,
// under ":/artwork/"): drawn at any size the screen asks for.

#include <QPixmap>
#include <QString>

namespace plovet {

// The SVG file drawn into a transparent pixmap of `size`; an empty pixmap
// when the file cannot be read.
QPixmap svgPicture(const QString &file, QSize size);

} // namespace plovet
