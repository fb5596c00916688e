/*
 * Gives each station a fixed shard by hashing its section name, and reads the shard this process
 * takes either from "K/N" text or from the number that ends the host name. StationNameHash feeds
 * Shard::holds. Both parsers keep N within 1..MaxShards and K below N, so for a given N each name
 * falls into exactly one K.
 */
#include "shard.h"

#include <QRegularExpression>

namespace plovet {

quint64 StationNameHash(const QString &stationName)
{
    // These are the starting value and the multiplier of 64-bit FNV-1a, the hash shard.h names;
    // each byte is XORed in before the multiply, and the multiply wraps modulo 2^64.
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : stationName.toUtf8()) {
        hash ^= quint64(quint8(byte));
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool Shard::holds(const QString &stationName) const
{
    // A count of 1 or less holds every station, so the default Shard{0,1} filters nothing;
    // otherwise a name hashing to 10 with count 3 belongs to shard 1.
    return count <= 1 || StationNameHash(stationName) % quint64(count) == quint64(index);
}

std::optional<Shard> ParseShard(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,5})\\s*/\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Shard shard{match.captured(1).toInt(), match.captured(2).toInt()};
    if (shard.count < 1 || shard.count > MaxShards || shard.index >= shard.count)
        return std::nullopt;
    return shard;
}

std::optional<Shard> ShardFromHostName(const QString &hostName, int count)
{
    static const QRegularExpression trailing(QStringLiteral("(\\d{1,5})$"));
    // A fully qualified name: the pod's own label is the first one.
    const QString label = hostName.section(QLatin1Char('.'), 0, 0);
    const QRegularExpressionMatch match = trailing.match(label);
    if (!match.hasMatch() || count < 1 || count > MaxShards)
        return std::nullopt;
    const int index = match.captured(1).toInt();
    // The shard comes from the first label only: "plovet-record-7.svc" with count 3 gives index 7,
    // which is refused here.
    if (index >= count)
        return std::nullopt;
    return Shard{index, count};
}

} // namespace plovet
