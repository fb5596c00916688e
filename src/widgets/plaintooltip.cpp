/*
 * Returns text unchanged unless Qt might read it as markup; then escaped, spacing kept.
 */
#include "plaintooltip.h"

#include <QTextDocument>

namespace plovet {

QString PlainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace plovet
