#pragma once
// Spreading the stations of one stations file over several plovet-record
// processes: process K of N records exactly the stations whose section
// name hashes to K. The hash is 64-bit FNV-1a over the name's UTF-8 bytes,
// the same in every process, on every machine and in every version (Qt's
// qHash is seeded per process and could not serve).

#include <QString>
#include <optional>

namespace plovet {

struct Shard {
    int index = 0; // K, from 0
    int count = 1; // N

    bool holds(const QString &stationName) const;
    QString text() const { return QStringLiteral("%1/%2").arg(index).arg(count); }
    bool operator==(const Shard &) const = default;
};

// The largest number of shards.
inline constexpr int MaxShards = 10000;

// 64-bit FNV-1a of the name's UTF-8 bytes.
quint64 StationNameHash(const QString &stationName);

// "K/N" with 0 <= K < N <= MaxShards; nothing for anything else.
std::optional<Shard> ParseShard(const QString &text);

// The shard of a replica whose host name ends in its number, as the pods of
// a StatefulSet are named ("plovet-record-2" is shard 2 of `count`);
// nothing when the name has no trailing number or it is not below `count`.
std::optional<Shard> ShardFromHostName(const QString &hostName, int count);

} // namespace plovet
