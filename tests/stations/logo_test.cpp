// Station logos: a picture larger than a logo may be is refused from its
// header, before any pixel is decoded; a fitting one comes out at the size
// the list shows.

#include "logoimage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A one-bit picture compresses to a few kilobytes however large it is.
QByteArray pictureOf(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(1);
    return encoded(image, format);
}

TEST(StationLogo, OnlyPicturesUpToTheLimitAreDecodedAndThenAtTheShownSize)
{
    struct Case {
        const char *name;
        QByteArray data;
        QSize shown; // empty: refused
    };
    const QByteArray huge = pictureOf(5600, 5600);
    const Case cases[] = {
        {"a small square logo", pictureOf(64, 64), QSize(16, 16)},
        {"a wide logo keeps its shape", pictureOf(200, 100), QSize(16, 8)},
        {"exactly at the limit", pictureOf(1024, 1024), QSize(16, 16)},
        {"a smaller logo fills the shown size", pictureOf(8, 8), QSize(16, 16)},
        {"one side over the limit", pictureOf(1025, 10), QSize()},
        {"a few kilobytes of 5600x5600 pixels", huge, QSize()},
        {"the same as a JPEG", pictureOf(5600, 5600, "JPG"), QSize()},
        {"no picture at all", QByteArray("<html>not found</html>"), QSize()},
        {"nothing", QByteArray(), QSize()},
    };
    EXPECT_LT(huge.size(), 64 * 1024) << "the download cap does not catch it";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = DecodeLogo(c.data, 16);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(image.isNull());
        } else {
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), c.shown);
        }
    }
}

} // namespace
