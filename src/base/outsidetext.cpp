/*
 * Classifies characters as hidden, and cleans or checks text from outside. Both walks join a valid
 * surrogate pair into one code point before classifying it, so only a lone half counts as a hidden
 * surrogate.
 */
#include "outsidetext.h"

#include <QChar>

namespace plovet {

namespace {

bool isBlankedControl(char32_t c)
{
    // C0 controls, DEL with the C1 range, and the line and paragraph separators. CleanOutsideText
    // turns these into blanks rather than dropping them.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

} // namespace

bool IsHiddenCharacter(char32_t c)
{
    if (isBlankedControl(c))
        return true;
    if (c >= 0xd800 && c <= 0xdfff)
        return true; // a surrogate on its own
    return QChar::category(c) == QChar::Other_Format;
}

QString CleanOutsideText(QStringView text, qsizetype maxLength)
{
    QString clean;
    clean.reserve(std::min(text.size(), maxLength));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && clean.size() < maxLength;) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        i += units;
        if (isBlankedControl(c)) {
            // A blank keeps the words a tab or a line break separated apart.
            clean += QLatin1Char(' ');
        } else if (!IsHiddenCharacter(c)) {
            // A pair is never cut in two. With maxLength 3 and clean already holding 2 units, a
            // 2-unit pair gives 4 > 3, and the loop stops.
            if (clean.size() + units > maxLength)
                break;
            clean += text.sliced(i - units, units);
        }
    }
    return clean;
}

bool IsCleanText(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (IsHiddenCharacter(c))
            return false;
    }
    return true;
}

} // namespace plovet
