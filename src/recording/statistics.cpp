/*
 * Turns byte counts and bit rates into the figures and limit checks of the recording view.
 * RoundTwoDecimals is the one rounding shared by the size display and the megabyte limit, so a
 * limit is reached exactly when the shown figure reaches it.
 */
#include "statistics.h"

#include "number.h"

#include <QCoreApplication>

#include <cmath>

namespace plovet {

double RoundTwoDecimals(double value)
{
    // Round the scaled value half to even; the scaling of a decimal such as
    // 927.735 is not exact in binary, so decide halves on a small tolerance.
    const double scaled = value * 100.0;
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    double rounded;
    // Example: 927.735 scales to about 92773.4999999; its fraction lies within the tolerance of a
    // half, floor 92773 is odd, so 92774 and 927.74. Away from halves nearbyint rounds to nearest
    // under the default rounding mode.
    if (std::fabs(fraction - 0.5) < 1e-9)
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    else
        rounded = std::nearbyint(scaled);
    return rounded / 100.0;
}

QString FormatStoredSize(double bytes, const QLocale &locale)
{
    // The switch comes before a full megabyte of 1048576 bytes: 960000 bytes is 0.9155 MB and
    // shows as "0.92 MB".
    const bool megabytes = bytes >= 950000;
    const double value = RoundTwoDecimals(megabytes ? bytes / 1024 / 1024 : bytes / 1024);
    QString number = locale.toString(value, 'f', 2);
    // Shortest form: no trailing zeros and no lone decimal separator.
    const QString separator = locale.decimalPoint();
    if (number.contains(separator)) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(separator))
            number.chop(separator.size());
    }
    // Grouping is dropped after the zeros are trimmed: "1,234.50" becomes "1,234.5" and then
    // "1234.5".
    number.remove(locale.groupSeparator());
    return megabytes ? QCoreApplication::translate("plovet::Statistics", "%1 MB").arg(number)
                     : QCoreApplication::translate("plovet::Statistics", "%1 KB").arg(number);
}

std::optional<qint64> PlayingSeconds(double bytes, qint32 bitRate)
{
    if (bitRate == 0)
        return std::nullopt;
    // The rate is in kbit/s, so 128 gives 16000 bytes a second and 960000 bytes give 60 seconds; a
    // byte count that is not finite gives std::nullopt.
    const double seconds = bytes / (bitRate / 8.0 * 1000.0);
    if (!std::isfinite(seconds))
        return std::nullopt;
    return static_cast<qint64>(std::nearbyint(seconds));
}

QString MakeTime(qint64 seconds)
{
    // Example: 3725 seconds gives h 1, m 62 % 60 = 2, s 5, shown as "1:02:05"; hours are not
    // wrapped.
    const qint64 s = seconds % 60;
    const qint64 m = (seconds / 60) % 60;
    const qint64 h = seconds / 3600;
    return QStringLiteral("%1:%2:%3")
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

std::optional<Quality> QualityFor(qint32 bitRate)
{
    // The bounds are inclusive: 96 is Low, 97 Average, 160 Average, 161 High.
    if (bitRate == 0 || bitRate > 320)
        return std::nullopt;
    if (bitRate <= 96)
        return Quality::Low;
    if (bitRate <= 160)
        return Quality::Average;
    return Quality::High;
}

QString QualityTooltip(Quality quality)
{
    switch (quality) {
    case Quality::Low:
        return QCoreApplication::translate("plovet::Statistics", "Quality Indicator: Low");
    case Quality::Average:
        return QCoreApplication::translate("plovet::Statistics", "Quality Indicator: Average");
    case Quality::High:
        return QCoreApplication::translate("plovet::Statistics", "Quality Indicator: High");
    case Quality::Unknown:
        break;
    }
    return QCoreApplication::translate("plovet::Statistics", "Quality Indicator: Unknown");
}

bool MegabyteLimitReached(qint64 totalBytes, const QString &limitMB)
{
    const auto limit = parseNumber(limitMB);
    if (!limit)
        return false;
    // Compared after the same rounding as the display: with limit "10", 10480000 bytes is 9.9945
    // MB, rounds to 9.99 and is not yet reached.
    return RoundTwoDecimals(static_cast<double>(totalBytes) / 1024 / 1024) >= *limit;
}

bool MinuteLimitReached(qint64 ticks, const QString &limitMinutes)
{
    const auto limit = parseNumber(limitMinutes);
    if (!limit)
        return false;
    // Reached when the limit is not greater than the minutes: limit "1.5" with 90 ticks gives 1.5
    // > 1.5 false, so reached.
    return !(*limit > static_cast<double>(ticks) / 60.0);
}

} // namespace plovet
