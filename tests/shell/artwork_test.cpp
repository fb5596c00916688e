// The window's pictures are drawn from their SVG files at build time: they
// must be the very pixels the SVG renderer draws at the size shown, and
// icons must give every size and state a widget asks for.

#include "artwork.h"
#include "deferredstandardicons.h"
#include "drawnpicture.h"
#include "svgpicture.h"

#include <QApplication>
#include <QCommonStyle>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

using namespace plovet;

namespace {

// Brings every image to one pixel format, so two images compare equal exactly when their pixels
// match.
QImage pixels(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// True as soon as one pixel is not fully transparent; an empty or fully transparent image gives
// false.
bool drawsSomething(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// For each name and size, the pre-drawn pixmap must be exactly that size, not blank, and equal
// pixel for pixel to what the SVG renderer makes from the resource of the same name at that size.
TEST(DrawnArtwork, EveryPictureIsWhatTheSvgRendererDrawsAtThatSize)
{
    struct Case {
        const char *name;
        QList<QSize> sizes;
    };
    // Five square sizes for the icons; the four quality indicators are checked at 26x16 only.
    const QList<QSize> squares = {{16, 16}, {24, 24}, {32, 32}, {40, 40}, {48, 48}};
    const Case cases[] = {
        {"about", squares},     {"document", squares},  {"exit", squares},      {"folder", squares},
        {"getstream", squares}, {"help", squares},      {"note", squares},      {"scheduler", squares},
        {"settings", squares},  {"stations", squares},  {"tips", squares},      {"quality0", {{26, 16}}},
        {"quality1", {{26, 16}}}, {"quality2", {{26, 16}}}, {"quality3", {{26, 16}}},
    };
    for (const Case &c : cases) {
        for (const QSize size : c.sizes) {
            const QString where = QStringLiteral("%1 at %2x%3").arg(c.name).arg(size.width()).arg(size.height());
            const QImage drawn = pixels(drawnPicture(c.name, size));
            const QImage rendered = pixels(svgPicture(QStringLiteral(":/artwork/%1.svg").arg(c.name), size));
            ASSERT_FALSE(rendered.isNull()) << where.toStdString();
            ASSERT_EQ(drawn.size(), size) << where.toStdString();
            EXPECT_TRUE(drawsSomething(drawn)) << where.toStdString();
            EXPECT_TRUE(drawn == rendered) << where.toStdString();
        }
    }
}

// 20x20 is not among the drawn sizes, yet a picture of that size with something in it comes back;
// an unknown name gives a null pixmap.
TEST(DrawnArtwork, ASizeNotDrawnIsScaledAndAnUnknownNameIsEmpty)
{
    const QPixmap odd = drawnPicture("help", QSize(20, 20));
    EXPECT_EQ(odd.size(), QSize(20, 20));
    EXPECT_TRUE(drawsSomething(pixels(odd)));
    EXPECT_TRUE(drawnPicture("no-such-picture", QSize(32, 32)).isNull());
}

TEST(DrawnArtwork, IconsGiveEverySizeAndState)
{
    const QIcon icon = artwork::icon(artwork::Picture::Help);
    ASSERT_FALSE(icon.isNull());
    // At each of these sides the icon's normal pixmap is the drawn picture itself.
    for (int side : {16, 24, 32, 48}) {
        const QImage normal = pixels(icon.pixmap(QSize(side, side)));
        ASSERT_EQ(normal.size(), QSize(side, side));
        EXPECT_TRUE(normal == pixels(drawnPicture("help", QSize(side, side)))) << side;
    }
    // Disabled as the style greys any icon.
    const QPixmap drawn = drawnPicture("help", QSize(32, 32));
    QStyleOption option;
    option.palette = QApplication::palette();
    const QImage greyed = pixels(QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option));
    const QImage disabled = pixels(icon.pixmap(QSize(32, 32), QIcon::Disabled));
    EXPECT_TRUE(disabled == greyed);
    EXPECT_FALSE(disabled == pixels(drawn));

    // Painted at twice the pixels on a high-density device.
    QImage device(64, 64, QImage::Format_ARGB32_Premultiplied);
    device.setDevicePixelRatio(2.0);
    device.fill(Qt::transparent);
    {
        QPainter painter(&device);
        icon.paint(&painter, QRect(0, 0, 32, 32));
    }
    device.setDevicePixelRatio(1.0);
    EXPECT_TRUE(device == pixels(drawnPicture("help", QSize(64, 64))));
}

// Counts what it is asked for, and remembers the last option's direction.
class CountingStyle : public QCommonStyle {
public:
    // Counts each call and keeps the option's direction and type, or Auto and -1 without an
    // option; the members are mutable because standardIcon is const.
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        ++asked;
        lastDirection = option ? option->direction : Qt::LayoutDirectionAuto;
        lastOptionType = option ? option->type : -1;
        return QCommonStyle::standardIcon(which, option, widget);
    }
    mutable int asked = 0;
    mutable Qt::LayoutDirection lastDirection = Qt::LayoutDirectionAuto;
    mutable int lastOptionType = -1;
};

// The deferred style must not ask its base style before the icon is first painted, then ask once
// with the caller's direction, and reuse that for other sizes and for copies of the icon.
TEST(DeferredIconStyle, AStandardIconIsMadeWhenFirstDrawnAsTheBaseStyleDrawsIt)
{
    auto *base = new CountingStyle;
    DeferredIconStyle style(base);
    const QStyle::StandardPixmap which = QStyle::SP_ToolBarHorizontalExtensionButton;

    // Asked for with the options a tool bar passes, direction included.
    QStyleOptionToolButton option;
    option.direction = Qt::RightToLeft;
    const QIcon icon = style.standardIcon(which, &option);
    EXPECT_EQ(base->asked, 0) << "nothing is made before the icon is drawn";
    ASSERT_FALSE(icon.isNull());

    const QImage drawn = pixels(icon.pixmap(QSize(16, 16)));
    EXPECT_EQ(base->asked, 1);
    EXPECT_EQ(base->lastDirection, Qt::RightToLeft);
    // The tool-button option is kept as a plain QStyleOption copy, so the base style sees
    // SO_Default rather than the tool button type.
    EXPECT_EQ(base->lastOptionType, int(QStyleOption::SO_Default)) << "the kept copy claims no richer type";
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QImage expected = pixels(QCommonStyle().standardIcon(which, &rightToLeft).pixmap(QSize(16, 16)));
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(drawn == expected);

    // Made once, for every later size and every copy of the icon.
    const QIcon copy = icon;
    EXPECT_FALSE(copy.pixmap(QSize(32, 32)).isNull());
    EXPECT_EQ(base->asked, 1);

    // Without an option it is the base style's plain icon.
    const QIcon plain = style.standardIcon(QStyle::SP_DialogOkButton);
    EXPECT_TRUE(pixels(plain.pixmap(QSize(16, 16)))
                == pixels(QCommonStyle().standardIcon(QStyle::SP_DialogOkButton).pixmap(QSize(16, 16))));
    // The second count comes from drawing the plain icon, a new standard icon that had not been
    // made before.
    EXPECT_EQ(base->asked, 2);
}

} // namespace
