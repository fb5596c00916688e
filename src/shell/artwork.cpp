#include "artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace plovet::artwork {

namespace {

const QColor Blue(0x1f, 0x4e, 0x9c);
const QColor Red(0xc8, 0x28, 0x28);
const QColor Green(0x2e, 0x8b, 0x3a);
const QColor Grey(0x80, 0x80, 0x80);

QPixmap canvas(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

void drawRecordDisc(QPainter &p, qreal s)
{
    p.setPen(QPen(Blue.darker(130), s / 16));
    p.setBrush(Blue);
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    p.drawEllipse(QRectF(s * 0.3, s * 0.3, s * 0.4, s * 0.4));
}

void drawAntenna(QPainter &p, qreal s)
{
    p.setPen(QPen(Blue, s / 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.45), QPointF(s * 0.3, s * 0.92));
    p.drawLine(QPointF(s * 0.5, s * 0.45), QPointF(s * 0.7, s * 0.92));
    p.setBrush(Red);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(s * 0.5, s * 0.4), s * 0.08, s * 0.08);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Blue, s / 14, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 2; ++i) {
        const qreal r = s * 0.16 * i;
        const QRectF box(s * 0.5 - r, s * 0.4 - r, 2 * r, 2 * r);
        p.drawArc(box, 30 * 16, 120 * 16);
    }
}

void drawClock(QPainter &p, qreal s)
{
    p.setPen(QPen(Blue, s / 14));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
    p.setPen(QPen(Qt::black, s / 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.24));
    p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.68, s * 0.6));
}

void drawSliders(QPainter &p, qreal s)
{
    p.setPen(QPen(Grey, s / 14, Qt::SolidLine, Qt::RoundCap));
    const qreal knobs[] = {0.35, 0.65, 0.45};
    for (int i = 0; i < 3; ++i) {
        const qreal y = s * (0.25 + 0.25 * i);
        p.setPen(QPen(Grey, s / 14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.12, y), QPointF(s * 0.88, y));
        p.setPen(QPen(Blue.darker(120), s / 24));
        p.setBrush(Blue);
        p.drawEllipse(QPointF(s * knobs[i], y), s * 0.09, s * 0.09);
    }
}

void drawLetterDisc(QPainter &p, qreal s, const QColor &color, const QString &letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(6, int(s * 0.6)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, letter);
}

void drawExit(QPainter &p, qreal s)
{
    p.setPen(QPen(Grey.darker(130), s / 16));
    p.setBrush(QColor(0xd8, 0xc0, 0x98));
    p.drawRect(QRectF(s * 0.18, s * 0.1, s * 0.45, s * 0.8));
    p.setPen(QPen(Red, s / 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.45, s * 0.5), QPointF(s * 0.9, s * 0.5));
    p.drawLine(QPointF(s * 0.9, s * 0.5), QPointF(s * 0.76, s * 0.36));
    p.drawLine(QPointF(s * 0.9, s * 0.5), QPointF(s * 0.76, s * 0.64));
}

void drawFolder(QPainter &p, qreal s)
{
    p.setPen(QPen(QColor(0xb0, 0x80, 0x20), s / 16));
    p.setBrush(QColor(0xf2, 0xc8, 0x4b));
    QPainterPath path;
    path.moveTo(s * 0.08, s * 0.25);
    path.lineTo(s * 0.4, s * 0.25);
    path.lineTo(s * 0.48, s * 0.35);
    path.lineTo(s * 0.92, s * 0.35);
    path.lineTo(s * 0.92, s * 0.85);
    path.lineTo(s * 0.08, s * 0.85);
    path.closeSubpath();
    p.drawPath(path);
}

void drawNote(QPainter &p, qreal s)
{
    p.setPen(QPen(Blue, s / 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.4, s * 0.75), QPointF(s * 0.4, s * 0.18));
    p.drawLine(QPointF(s * 0.4, s * 0.18), QPointF(s * 0.78, s * 0.28));
    p.drawLine(QPointF(s * 0.78, s * 0.28), QPointF(s * 0.78, s * 0.68));
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(s * 0.3, s * 0.76), s * 0.13, s * 0.1);
    p.drawEllipse(QPointF(s * 0.68, s * 0.69), s * 0.13, s * 0.1);
}

void drawDocument(QPainter &p, qreal s)
{
    p.setPen(QPen(Grey.darker(140), s / 16));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.2, s * 0.08, s * 0.6, s * 0.84));
    p.setPen(QPen(Blue, s / 16));
    for (int i = 0; i < 4; ++i) {
        const qreal y = s * (0.28 + 0.15 * i);
        p.drawLine(QPointF(s * 0.3, y), QPointF(s * 0.7, y));
    }
}

} // namespace

QPixmap picture(Picture which, int size)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (which) {
    case Picture::GetStream:
    case Picture::StreamAddress:
        drawRecordDisc(p, s);
        break;
    case Picture::Stations:
        drawAntenna(p, s);
        break;
    case Picture::Scheduler:
    case Picture::AdditionalSettings:
        drawClock(p, s);
        break;
    case Picture::Settings:
    case Picture::Preferences:
        drawSliders(p, s);
        break;
    case Picture::Help:
        drawLetterDisc(p, s, Blue, QStringLiteral("?"));
        break;
    case Picture::Tips:
        drawLetterDisc(p, s, Green, QStringLiteral("!"));
        break;
    case Picture::About:
        drawLetterDisc(p, s, Blue, QStringLiteral("i"));
        break;
    case Picture::Exit:
        drawExit(p, s);
        break;
    case Picture::OutputLocation:
        drawFolder(p, s);
        break;
    case Picture::StreamInformation:
        drawNote(p, s);
        break;
    case Picture::FileInformation:
        drawDocument(p, s);
        break;
    }
    return pm;
}

QIcon icon(Picture which)
{
    QIcon result;
    for (int size : {16, 24, 32, 48})
        result.addPixmap(picture(which, size));
    return result;
}

QIcon programIcon()
{
    return icon(Picture::GetStream);
}

QPixmap qualityPicture(int level)
{
    const int w = 26, h = 16;
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor lit = level == 1 ? Red : level == 2 ? QColor(0xe0, 0xa0, 0x10) : Green;
    for (int i = 0; i < 3; ++i) {
        const int barHeight = 6 + 5 * i;
        const QRect bar(2 + i * 8, h - barHeight, 6, barHeight);
        p.setPen(QPen(Grey.darker(120)));
        p.setBrush(level > i ? lit : QColor(0xe0, 0xe0, 0xe0));
        p.drawRect(bar.adjusted(0, 0, -1, -1));
    }
    return pm;
}

} // namespace plovet::artwork
