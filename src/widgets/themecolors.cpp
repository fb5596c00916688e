#include "themecolors.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QWidget>
#include <array>

namespace plovet {

namespace {

constexpr double ReadableRatio = 4.5;

// x^(1/5) for x in (0, 1], by Newton's method from above.
constexpr double fifthRoot(double x)
{
    double y = 1.0;
    for (int i = 0; i < 40; ++i)
        y = (4.0 * y + x / (y * y * y * y)) / 5.0;
    return y;
}

// The linear light of each 8-bit sRGB level, as the contrast formula of the
// Web Content Accessibility Guidelines has it. Made by the compiler: the
// window looks up the contrast of its colours at the start, and calling pow()
// then would map libm's tables (a few hundred kilobytes) into every window.
constexpr std::array<double, 256> linearLevels()
{
    std::array<double, 256> levels{};
    for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        const double x = (c + 0.055) / 1.055;
        levels[size_t(i)] = c <= 0.03928 ? c / 12.92 : x * x * fifthRoot(x * x);
    }
    return levels;
}

constexpr std::array<double, 256> LinearLevels = linearLevels();

double luminance(const QColor &c)
{
    const QRgb rgb = c.rgb();
    return 0.2126 * LinearLevels[size_t(qRed(rgb))] + 0.7152 * LinearLevels[size_t(qGreen(rgb))]
           + 0.0722 * LinearLevels[size_t(qBlue(rgb))];
}

bool isDark(const QColor &background)
{
    return luminance(background) < 0.18;
}

QColor colorFor(ThemeColor which, const QPalette &palette)
{
    switch (which) {
    case ThemeColor::Heading:
        return headingColor(palette);
    case ThemeColor::Link:
        return linkColor(palette);
    case ThemeColor::Note:
        return noteColor(palette);
    case ThemeColor::Error:
        return errorColor(palette);
    }
    return palette.color(QPalette::WindowText);
}

// Re-applies the colour when the desktop's palette changes; the widget's own
// palette keeps every other colour of the new one.
class ThemeColorKeeper : public QObject {
public:
    ThemeColorKeeper(QWidget *widget, ThemeColor which, QPalette::ColorRole role)
        : QObject(widget), m_which(which), m_role(role)
    {
        apply(widget);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // After the widget has taken in the new palette itself. Setting the
        // colour changes the palette once more, but then nothing differs.
        if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) {
            auto *widget = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(this, [this, widget] { apply(widget); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void apply(QWidget *widget)
    {
        QPalette pal = widget->palette();
        // The background the text lies on: the window, or the text field's base.
        const QPalette::ColorRole background = m_role == QPalette::Text ? QPalette::Base : QPalette::Window;
        QPalette reference = pal;
        reference.setColor(QPalette::Window, pal.color(background));
        const QColor color = colorFor(m_which, reference);
        if (pal.color(m_role) == color)
            return;
        for (auto group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, m_role, color);
        widget->setPalette(pal);
    }

    ThemeColor m_which;
    QPalette::ColorRole m_role;
};

// Draws the picture again for the new background when the palette changes.
class ReadablePictureKeeper : public QObject {
public:
    ReadablePictureKeeper(QLabel *label, const QPixmap &picture, QPalette::ColorRole background)
        : QObject(label), m_picture(picture), m_background(background)
    {
        apply(label);
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) {
            auto *label = static_cast<QLabel *>(watched);
            QMetaObject::invokeMethod(this, [this, label] { apply(label); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void apply(QLabel *label)
    {
        const QColor background = label->palette().color(m_background);
        if (background == m_drawnFor)
            return;
        m_drawnFor = background;
        label->setPixmap(readablePicture(m_picture, background));
    }

    QPixmap m_picture;
    QPalette::ColorRole m_background;
    QColor m_drawnFor;
};

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableColor(const QColor &preferred, const QColor &background)
{
    if (contrastRatio(preferred, background) >= ReadableRatio)
        return preferred;
    // Move the lightness away from the background, keeping hue and saturation.
    const bool lighten = isDark(background);
    QColor c = preferred.toHsl();
    const int hue = c.hslHue();
    const int saturation = c.hslSaturation();
    for (int lightness = c.lightness(); lighten ? lightness <= 255 : lightness >= 0; lightness += lighten ? 5 : -5) {
        const QColor candidate = QColor::fromHsl(hue, saturation, lightness);
        if (contrastRatio(candidate, background) >= ReadableRatio)
            return candidate.toRgb();
    }
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

QColor headingColor(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    if (!isDark(window))
        return readableColor(QColor(0x00, 0x00, 0x80), window);
    return readableColor(palette.color(QPalette::Link), window);
}

QColor linkColor(const QPalette &palette)
{
    return readableColor(palette.color(QPalette::Link), palette.color(QPalette::Window));
}

QColor noteColor(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    // A third of the way from the text towards the background.
    const QColor mixed = QColor::fromRgbF(text.redF() * 2 / 3 + window.redF() / 3,
                                          text.greenF() * 2 / 3 + window.greenF() / 3,
                                          text.blueF() * 2 / 3 + window.blueF() / 3);
    return readableColor(mixed, window);
}

void useThemeColor(QWidget *widget, ThemeColor color, QPalette::ColorRole role)
{
    new ThemeColorKeeper(widget, color, role);
}

void useReadablePicture(QLabel *label, const QPixmap &picture, QPalette::ColorRole background)
{
    new ReadablePictureKeeper(label, picture, background);
}

QColor errorColor(const QPalette &palette)
{
    return readableColor(QColor(0xa0, 0x00, 0x00), palette.color(QPalette::Window));
}

QPixmap readablePicture(const QPixmap &picture, const QColor &background)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // The drawing's colour: the mean of its opaque pixels.
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alphaF() < 0.5)
                continue;
            r += c.redF();
            g += c.greenF();
            b += c.blueF();
            weight += 1;
        }
    }
    if (weight == 0 || contrastRatio(QColor::fromRgbF(float(r / weight), float(g / weight), float(b / weight)),
                                     background) >= 3.0)
        return picture;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y).toHsl();
            image.setPixelColor(x, y, QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), 1.0f - c.lightnessF(), c.alphaF()));
        }
    }
    QPixmap turned = QPixmap::fromImage(image);
    turned.setDevicePixelRatio(picture.devicePixelRatio());
    return turned;
}

} // namespace plovet
