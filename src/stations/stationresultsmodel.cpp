/*
 * Implements the "Find Stations" table model, which turns stations into display texts, sort keys,
 * tooltips, logos and alignment for each column. setStations and appendStations both pass every
 * station through fold, which merges stations with the same uuid or the same resolved stream into
 * one row. fold finds rows through m_rowByUuid and m_rowByStream. Rows not yet in the model are
 * first collected in `added`, then inserted with a reset (setStations) or an insert
 * (appendStations). setIcon caches logos by favicon address and signals each row that uses that
 * address.
 */
#include "stationresultsmodel.h"

#include "countrynames.h"
#include "translations.h"

#include <QTextDocument>

namespace plovet {

namespace {

// Stations with the same resolved stream are one; one without a resolved
// address is only itself.
QString streamKey(const Station &s)
{
    return s.urlResolved.isEmpty() ? QStringLiteral("station:") + (s.uuid.isEmpty() ? s.url : s.uuid)
                                   : QStringLiteral("stream:") + s.urlResolved;
}

// The directory names countries in English; in another language the
// country's code gives its name there.
QString countryText(const Station &s)
{
    // A localized name is looked up only when a language has been chosen and the station has a
    // code; an empty lookup falls through.
    if (!s.countryCode.isEmpty() && !ChosenLanguage().isEmpty()) {
        if (const QString name = LocalizedCountryName(s.countryCode); !name.isEmpty())
            return name;
    }
    // Otherwise the directory's own (English) name, or the bare code when that is missing too.
    return s.country.isEmpty() ? s.countryCode : s.country;
}

} // namespace

int StationResultsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_stations.size());
}

int StationResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StationResultsModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index that is no longer valid after a reset.
    if (!index.isValid() || index.row() >= m_stations.size())
        return {};
    const Station &s = m_stations.at(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
        case Name: return s.name;
        case Country: return countryText(s);
        // The directory sends tags comma-separated: "jazz,blues" shows as "jazz, blues".
        case Tags: return QString(s.tags).replace(QLatin1Char(','), QStringLiteral(", "));
        case Codec: return s.codec;
        // A bit rate of zero or less is unknown and shows as a blank cell.
        case Bitrate: return s.bitrate > 0 ? QString::number(s.bitrate) : QString();
        case Votes: return QString::number(s.votes);
        case Clicks: return QString::number(s.clicks);
        case Hls: return s.hls ? QStringLiteral("HLS") : QString();
        }
    } else if (role == SortRole) {
        // Numeric columns sort by number, so 96 comes before 128; as text, "128" would sort first.
        switch (column) {
        case Bitrate: return s.bitrate;
        case Votes: return s.votes;
        case Clicks: return s.clicks;
        // Other columns sort on their case-folded display text, so case does not affect the order.
        default: return data(index, Qt::DisplayRole).toString().toCaseFolded();
        }
    } else if (role == Qt::ToolTipRole && (column == Name || column == Tags)) {
        // Server texts: shown literally, never as markup.
        const QString text = data(index, Qt::DisplayRole).toString();
        // convertFromPlainText escapes the text, so server markup shows as written; an empty text
        // gives no tooltip at all.
        return text.isEmpty() ? QVariant() : Qt::convertFromPlainText(text);
    } else if (role == Qt::ToolTipRole && column == Hls && s.hls) {
        return tr("HTTP Live Streaming: the station sends a playlist of short pieces");
    } else if (role == Qt::DecorationRole && column == Name) {
        // No logo until setIcon has stored one for this favicon address.
        const auto icon = m_icons.constFind(s.favicon);
        if (icon != m_icons.constEnd())
            return *icon;
    } else if (role == Qt::TextAlignmentRole && (column == Bitrate || column == Votes || column == Clicks)) {
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant StationResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name: return tr("Name");
    case Country: return tr("Country");
    case Tags: return tr("Tags");
    case Codec: return tr("Codec");
    case Bitrate: return tr("kbit/s");
    case Votes: return tr("Votes");
    case Clicks: return tr("Clicks");
    case Hls: return tr("HLS");
    }
    return {};
}

void StationResultsModel::fold(const Station &station, QList<Station> &added)
{
    const QString key = streamKey(station);
    // The uuid is checked first because m_rowByUuid also keeps every station already folded into a
    // row, so a later page repeating it finds that row.
    int row = station.uuid.isEmpty() ? -1 : m_rowByUuid.value(station.uuid, -1);
    if (row < 0)
        row = m_rowByStream.value(key, -1);
    if (row < 0) {
        // The new row's number is its final position: listed rows plus those already pending in
        // `added`.
        row = int(m_stations.size() + added.size());
        added.append(station);
    } else {
        const bool listed = row < m_stations.size();
        Station &kept = listed ? m_stations[row] : added[row - m_stations.size()];
        // A repeat of the same station, or a copy without more votes, changes nothing: with 10
        // votes kept, a copy with 10 stays out and a copy with 12 takes the row.
        if (kept.uuid == station.uuid || station.votes <= kept.votes)
            return;
        kept = station;
        // Pending rows are not in the model yet, so only listed rows signal a change.
        if (listed)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
    // Both keys point at the row, whether the station was added or took it over.
    if (!station.uuid.isEmpty())
        m_rowByUuid.insert(station.uuid, row);
    m_rowByStream.insert(key, row);
}

void StationResultsModel::setStations(const QList<Station> &stations)
{
    beginResetModel();
    m_stations.clear();
    m_rowByUuid.clear();
    m_rowByStream.clear();
    // m_stations is cleared before folding, so every row fold hands out indexes `added` from 0,
    // and `added` becomes the whole list.
    m_icons.clear(); // a new search: the old logos are not needed
    QList<Station> added;
    for (const Station &s : stations)
        fold(s, added);
    m_stations = added;
    endResetModel();
}

void StationResultsModel::appendStations(const QList<Station> &stations)
{
    QList<Station> added;
    for (const Station &s : stations)
        fold(s, added);
    // With nothing new, no insert is announced; an empty range would be invalid.
    if (added.isEmpty())
        return;
    beginInsertRows({}, int(m_stations.size()), int(m_stations.size() + added.size() - 1));
    m_stations += added;
    endInsertRows();
}

void StationResultsModel::setIcon(const QString &faviconAddress, const QIcon &icon)
{
    // Any earlier icon for the address is replaced, and each row using it repaints only its Name
    // cell's decoration.
    m_icons.insert(faviconAddress, icon);
    for (int row = 0; row < m_stations.size(); ++row) {
        if (m_stations.at(row).favicon == faviconAddress)
            emit dataChanged(index(row, Name), index(row, Name), {Qt::DecorationRole});
    }
}

} // namespace plovet
