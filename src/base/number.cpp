#include "number.h"

namespace plovet {

// Scanned by hand: a regular expression here would load and compile the
// pattern engine at every start for a few characters of settings.
qsizetype leadingNumberLength(QStringView text, bool commaToo)
{
    const auto isDigit = [&](qsizetype i) { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; };
    const auto isSeparator = [&](qsizetype i) {
        return i < text.size() && (text[i] == u'.' || (commaToo && text[i] == u','));
    };
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (isDigit(i))
        ++i;
    if (i > digitsStart) {
        if (isSeparator(i)) {
            ++i;
            while (isDigit(i))
                ++i;
        }
        return i;
    }
    // No whole part: a separator and at least one digit.
    if (!isSeparator(i) || !isDigit(i + 1))
        return 0;
    i += 2;
    while (isDigit(i))
        ++i;
    return i;
}

std::optional<double> parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || leadingNumberLength(t, true) != t.size())
        return std::nullopt;
    QString normalised = t;
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool isPositiveNumber(const QString &text)
{
    const auto n = parseNumber(text);
    return n && *n > 0;
}

} // namespace plovet
