/*
 * Link-styled label (underline, hand cursor, theme link colour) that emits clicked() on a
 * left-button release inside it.
 */
#include "linklabel.h"

#include "themecolors.h"

#include <QMouseEvent>

namespace plovet {

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : ElidedLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    useThemeColor(this, ThemeColor::Link);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the label before release emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace plovet
