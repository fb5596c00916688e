// Draws an SVG picture into PNG files at the sizes given, at build time, the
// way svgPicture() draws it (a transparent ARGB32 premultiplied image, the
// raster pixmap's format), so that a program shows the very same pixels
// without rendering SVG at its start.
//
//   plovet_draw_artwork FILE.svg OUTPUT_PREFIX WIDTHxHEIGHT...
//   writes OUTPUT_PREFIX-WIDTHxHEIGHT.png for each size.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: plovet_draw_artwork FILE.svg OUTPUT_PREFIX WIDTHxHEIGHT...\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "plovet_draw_artwork: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    for (const QString &size : arguments.mid(3)) {
        const QStringList sides = size.split(QLatin1Char('x'));
        const int width = sides.value(0).toInt();
        const int height = sides.value(1).toInt();
        if (sides.size() != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "plovet_draw_artwork: not a size: %s\n", qPrintable(size));
            return 2;
        }
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        const QString output = arguments.at(2) + QLatin1Char('-') + size + QStringLiteral(".png");
        if (!image.save(output, "PNG")) {
            std::fprintf(stderr, "plovet_draw_artwork: cannot write %s\n", qPrintable(output));
            return 1;
        }
    }
    return 0;
}
