#pragma once
// Turning a station logo's bytes into the small picture the list shows. The
// bytes come from a stranger: a few kilobytes can describe a picture of
// thousands by thousands of pixels, so the size is read from the header
// first and a picture larger than MaxLogoSide on a side is never decoded.

#include <QByteArray>
#include <QImage>

namespace plovet {

inline constexpr int MaxLogoSide = 1024;

// The logo scaled to fit `side` x `side` (aspect kept), decoded at that size
// where the format allows; a null image for bytes that are no picture, whose
// size cannot be read, or that are larger than MaxLogoSide on a side.
QImage DecodeLogo(const QByteArray &data, int side);

} // namespace plovet
