#pragma once
// A name for a recording whose output field is empty: the station's name and
// the minute of the start, in the default folder, with the extension of the
// station's audio. The window remembers the name it proposed, so that a
// proposal the user left alone gives way to the next station's, while a
// name the user typed or chose is never replaced.

#include <QDateTime>
#include <QString>

namespace plovet {

// "MP3", "AAC+", "OGG", "OPUS" as the station directory names codecs, to the
// file name extension without its dot; an unknown codec is MPEG audio, as
// nearly every ICY station sends.
QString ExtensionForCodec(const QString &codec);

// "<station name> (yyyy-MM-dd HH-mm).<ext>" in `folder`, never the name of
// something already there (then " (2)", " (3)" … before the extension).
// The station's name is outside text: cleaned as a song title is, so it can
// name no other folder; an empty name means the address's host.
QString ProposedOutputPath(const QString &folder, const QString &stationName, const QString &address,
                           const QString &codec, const QDateTime &when);

class OutputProposal {
public:
    // `folder` empty: "Plovet" in the user's music folder.
    explicit OutputProposal(const QString &folder = QString());

    QString folder() const { return m_folder; }

    // The station a list handed over: its name and codec name the file when
    // its address is the one recorded.
    void offerStation(const QString &address, const QString &name, const QString &codec);

    // True when the output field holds nothing the user chose: empty, or
    // the last proposal unchanged.
    bool mayPropose(const QString &outputField) const;

    // A new proposal for `address`, remembered as the last one; its folder
    // is created. Empty when the folder cannot be made.
    QString propose(const QString &address, const QDateTime &when);

private:
    QString m_folder;
    QString m_offeredAddress;
    QString m_offeredName;
    QString m_offeredCodec;
    QString m_lastProposal;
};

} // namespace plovet
