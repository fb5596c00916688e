#pragma once
// The figures the recording view shows ten times a second, and the limit
// arithmetic checked once a second.

#include <QLocale>
#include <QString>
#include <optional>

namespace plovet {

// "927.73 KB" below 950000 bytes, "0.91 MB" from there on; two decimals,
// a half rounded to the even neighbour, no trailing zeros.
QString FormatStoredSize(double bytes, const QLocale &locale = QLocale());

// Seconds of audio for a byte count at a bit rate in kbit/s, rounded half to
// even; std::nullopt when the bit rate is 0 (the caller keeps its value).
std::optional<qint64> PlayingSeconds(double bytes, qint32 bitRate);

// "h:mm:ss", the hours without a leading zero.
QString MakeTime(qint64 seconds);

enum class Quality { Unknown, Low, Average, High };

// Low up to 96 kbit/s, Average up to 160, High up to 320; above 320 (or 0)
// the indicator keeps what it showed: std::nullopt.
std::optional<Quality> QualityFor(qint32 bitRate);
QString QualityTooltip(Quality quality);

// Rounds half to even at two decimals, as the statistics and limits do.
double RoundTwoDecimals(double value);

// The megabyte limit: reached when the rounded total of megabytes is at least
// the limit. The minute limit: reached when `ticks` / 60 is at least the
// limit in minutes. A limit text that is no number is never reached.
bool MegabyteLimitReached(qint64 totalBytes, const QString &limitMB);
bool MinuteLimitReached(qint64 ticks, const QString &limitMinutes);

} // namespace plovet
