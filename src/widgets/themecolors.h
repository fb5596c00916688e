#pragma once
// Colours taken from the desktop's palette rather than fixed, so that section
// headings, links, tips and notes read on light, dark and high-contrast
// themes alike.

#include <QColor>
#include <QPalette>
#include <QPixmap>

class QLabel;
class QWidget;

namespace plovet {

// WCAG contrast ratio of two colours, from 1 (same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// `preferred` when it reads on `background` (ratio of at least 4.5), else the
// same hue made lighter or darker until it does.
QColor readableColor(const QColor &preferred, const QColor &background);

// The dark blue of headings on a light window; the palette's link colour,
// made readable, on any other.
QColor headingColor(const QPalette &palette);
// The link colour of the palette, readable on the window background.
QColor linkColor(const QPalette &palette);
// A subdued text colour for notes, still readable on the window background.
QColor noteColor(const QPalette &palette);

// A colour for errors (a dark red on a light window), readable on the
// window background.
QColor errorColor(const QPalette &palette);

// A picture drawn for a light background, as it reads on `background`: when
// its drawing has less than 3:1 contrast there (navy on a dark window), the
// lightness of every pixel is turned over, hues and transparency kept.
QPixmap readablePicture(const QPixmap &picture, const QColor &background);

// Shows `picture` on `label` as it reads on the label's `background` colour,
// now and again whenever the desktop's palette changes (a navy drawing turns
// light when the desktop turns dark while the program runs).
void useReadablePicture(QLabel *label, const QPixmap &picture, QPalette::ColorRole background = QPalette::Window);

// Which colour a widget takes from the palette.
enum class ThemeColor { Heading, Link, Note, Error };

// Gives `widget` the colour for `role` (WindowText, or Text for text
// editors) now and again whenever the desktop's palette changes.
void useThemeColor(QWidget *widget, ThemeColor color, QPalette::ColorRole role = QPalette::WindowText);

} // namespace plovet
