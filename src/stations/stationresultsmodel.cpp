#include "stationresultsmodel.h"

#include <QSet>
#include <QTextDocument>

namespace plovet {

int StationResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_stations.size());
}

int StationResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StationResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_stations.size())
        return {};
    const Station &s = m_stations.at(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
        case Name: return s.name;
        case Country: return s.country.isEmpty() ? s.countryCode : s.country;
        case Tags: return QString(s.tags).replace(QLatin1Char(','), QStringLiteral(", "));
        case Codec: return s.codec;
        case Bitrate: return s.bitrate > 0 ? QString::number(s.bitrate) : QString();
        case Votes: return QString::number(s.votes);
        }
    } else if (role == SortRole) {
        switch (column) {
        case Bitrate: return s.bitrate;
        case Votes: return s.votes;
        default: return data(index, Qt::DisplayRole).toString().toCaseFolded();
        }
    } else if (role == Qt::ToolTipRole && (column == Name || column == Tags)) {
        // Server texts: shown literally, never as markup.
        const QString text = data(index, Qt::DisplayRole).toString();
        return text.isEmpty() ? QVariant() : Qt::convertFromPlainText(text);
    } else if (role == Qt::DecorationRole && column == Name) {
        const auto icon = m_icons.constFind(s.favicon);
        if (icon != m_icons.constEnd())
            return *icon;
    } else if (role == Qt::TextAlignmentRole && (column == Bitrate || column == Votes)) {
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
    }
    return {};
}

void StationResultsModel::setStations(const QList<Station> &stations)
{
    beginResetModel();
    m_stations = stations;
    m_icons.clear(); // a new search: the old logos are not needed
    endResetModel();
}

void StationResultsModel::appendStations(const QList<Station> &stations)
{
    QSet<QString> listed;
    for (const Station &s : std::as_const(m_stations))
        listed.insert(s.uuid.isEmpty() ? s.streamAddress() : s.uuid);
    QList<Station> added;
    for (const Station &s : stations) {
        const QString key = s.uuid.isEmpty() ? s.streamAddress() : s.uuid;
        if (!listed.contains(key)) {
            listed.insert(key);
            added.append(s);
        }
    }
    if (added.isEmpty())
        return;
    beginInsertRows({}, int(m_stations.size()), int(m_stations.size() + added.size() - 1));
    m_stations += added;
    endInsertRows();
}

void StationResultsModel::setIcon(const QString &faviconAddress, const QIcon &icon)
{
    m_icons.insert(faviconAddress, icon);
    for (int row = 0; row < m_stations.size(); ++row) {
        if (m_stations.at(row).favicon == faviconAddress)
            emit dataChanged(index(row, Name), index(row, Name), {Qt::DecorationRole});
    }
}

} // namespace plovet
