#include "number.h"

#include <QLocale>
#include <QRegularExpression>

namespace plovet {

std::optional<double> parseNumber(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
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
