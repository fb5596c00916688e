/*
 * Proposes a file path for a recording, built from the station's name, the start minute and an
 * extension that matches the codec. OutputProposal remembers one station handed over by a list and
 * the last path it proposed. A station's name and codec are used only when offerStation was called
 * before propose with the same address. mayPropose compares the output field with the remembered
 * proposal, so a proposal the user left alone can be replaced by the next one.
 */
#include "outputproposal.h"

#include "outputfile.h"
#include "programfolder.h"
#include "songfilenamer.h"

#include <QDateTime>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace plovet {

QString ExtensionForCodec(const QString &codec)
{
    // Matching is done on the trimmed, lower-cased text. For example, "AAC+" becomes "aac+", which
    // starts with "aac" and gives "aac". "MP3", an empty codec or any codec not listed here gives
    // "mp3".
    const QString c = codec.trimmed().toLower();
    if (c.startsWith(QLatin1String("aac")) || c == QLatin1String("he-aac") || c == QLatin1String("mp4"))
        return QStringLiteral("aac");
    if (c == QLatin1String("ogg") || c == QLatin1String("vorbis"))
        return QStringLiteral("ogg");
    if (c == QLatin1String("opus"))
        return QStringLiteral("opus");
    return QStringLiteral("mp3");
}

QString ProposedOutputPath(const QString &folder, const QString &stationName, const QString &address,
                           const QString &codec, const QDateTime &when)
{
    QString name = stationName.trimmed();
    if (name.isEmpty())
        name = QUrl(address.trimmed()).host();
    name = SongNameFromTitle(name).trimmed();
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    const QString extension = ExtensionForCodec(codec);
    // The stamp and a number stay whole; a long name is cut.
    const qsizetype room = SongFileNamer::MaxNameBytes - stamp.size() - extension.size() - 16;
    name = CutToUtf8Bytes(name, room).trimmed();
    // The name already holds the minute: a second start within it is numbered.
    for (int n = 1; n <= MaxFreeNameAttempts; ++n) {
        const QString number = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        const QString path = joinPath(folder, QStringLiteral("%1 (%2)%3.%4").arg(name, stamp, number, extension));
        if (!PathTaken(path))
            return path;
    }
    return QString();
}

OutputProposal::OutputProposal(const QString &folder) : m_folder(folder.isEmpty() ? DefaultSongFolder() : folder)
{
}

void OutputProposal::offerStation(const QString &address, const QString &name, const QString &codec)
{
    m_offeredAddress = address.trimmed();
    m_offeredName = name;
    m_offeredCodec = codec;
}

bool OutputProposal::mayPropose(const QString &outputField) const
{
    // Text that is only whitespace counts as empty. An empty last proposal never matches, so the
    // second test only matters after a successful propose.
    return outputField.trimmed().isEmpty() || (!m_lastProposal.isEmpty() && outputField == m_lastProposal);
}

QString OutputProposal::propose(const QString &address, const QDateTime &when)
{
    // Trimmed addresses are compared. A different address ignores the offered station, so its host
    // names the file and the extension falls back to mp3.
    const bool offered = !m_offeredAddress.isEmpty() && m_offeredAddress == address.trimmed();
    // mkpath is tried, and then the folder is checked again. If the folder still does not exist,
    // the function returns early and m_lastProposal keeps its old value.
    if (!QFileInfo(m_folder).isDir())
        QDir().mkpath(m_folder);
    if (!QFileInfo(m_folder).isDir())
        return QString();
    m_lastProposal = ProposedOutputPath(m_folder, offered ? m_offeredName : QString(), address,
                                        offered ? m_offeredCodec : QString(), when);
    return m_lastProposal;
}

} // namespace plovet
