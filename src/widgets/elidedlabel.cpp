/*
 * Paints its text itself. layoutLines() wraps the text with QTextLayout into at most m_maxLines
 * lines at a given width, and the last line ends in "…" when text remains. paintEvent, shownLines
 * and isElided all use it, so the drawn lines match the reported ones. The size hints reserve
 * exactly m_maxLines line heights, and the tooltip handler shows the full escaped text only when
 * it is cut.
 */
#include "elidedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

namespace plovet {

// A maxLines of zero or less is raised to 1.
ElidedLabel::ElidedLabel(const QString &text, QWidget *parent, int maxLines)
    : QLabel(text, parent), m_maxLines(std::max(1, maxLines))
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The same height for one word or a long title: the rows below stay put.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int ElidedLabel::linesHeight() const
{
    return fontMetrics().lineSpacing() * m_maxLines;
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    // The preferred width is the whole text on one line; the height depends only on linesHeight(),
    // not on the text.
    const int width = fontMetrics().horizontalAdvance(text()) + 2 * margin();
    return QSize(width + m.left() + m.right(), linesHeight() + 2 * margin() + m.top() + m.bottom());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // The minimum width is that of "M…", or of the whole text when it is narrower, so a layout can
    // shrink the label to a stub.
    return QSize(std::min(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("M…")) + 2 * margin()),
                 hint.height());
}

QStringList ElidedLabel::layoutLines(int width) const
{
    QStringList lines;
    const QString full = text();
    if (full.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics metrics = fontMetrics();
    // Line breaks of the text itself count as spaces: a label shows one flow.
    QString flow = full;
    flow.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));

    QTextLayout layout(flow, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < m_maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line elides all the remaining text, not just this line's share. With 2
        // lines and a text that needs 4, line one shows as wrapped and lines two to four are cut
        // into one line ending in "…".
        const bool last = lines.size() == m_maxLines - 1;
        if (last) {
            lines << metrics.elidedText(flow.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // Trimmed so the space where the text wrapped does not show at a line's end.
        lines << flow.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList ElidedLabel::shownLines() const
{
    const int m = margin();
    return layoutLines(contentsRect().width() - 2 * m);
}

bool ElidedLabel::isElided() const
{
    const QStringList lines = shownLines();
    // A text that itself ends in "…" is not counted as cut.
    return !lines.isEmpty() && lines.last().endsWith(QChar(0x2026)) && !text().endsWith(QChar(0x2026));
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int spacing = fontMetrics().lineSpacing();
    int y = area.top();
    for (const QString &line : layoutLines(area.width())) {
        style()->drawItemText(&painter, QRect(area.left(), y, area.width(), spacing),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(), isEnabled(), line,
                              foregroundRole());
        y += spacing;
    }
}

bool ElidedLabel::event(QEvent *event)
{
    // This handles only labels without a tooltip of their own; a set tooltip goes through QLabel
    // as usual.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (isElided()) {
            // Plain text: the tooltip would take text that looks like markup as markup.
            QToolTip::showText(help->globalPos(), QStringLiteral("<p style=\"white-space:pre-wrap\">")
                                                      + text().toHtmlEscaped() + QStringLiteral("</p>"),
                               this);
        } else {
            QToolTip::hideText();
        }
        // Returning true keeps QLabel from showing its own empty tooltip for this event.
        return true;
    }
    return QLabel::event(event);
}

} // namespace plovet
