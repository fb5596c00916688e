#pragma once
// The rows of the "Find Stations" table: name, country, tags, codec, bit
// rate, votes, clicks and the HLS mark of each station found, with the
// station's logo once it is there. SortRole gives numbers for the numeric
// columns.
//
// The directory lists the same stream under many stations (copies, spam):
// stations with the same resolved address share one row, the most voted
// of them.

#include "station.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

namespace plovet {

class StationResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Country, Tags, Codec, Bitrate, Votes, Clicks, Hls, ColumnCount };
    static constexpr int SortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setStations(const QList<Station> &stations);
    // Adds the stations not yet listed (a further page may repeat some).
    void appendStations(const QList<Station> &stations);
    const Station &station(int row) const { return m_stations.at(row); }
    void setIcon(const QString &faviconAddress, const QIcon &icon);
    bool hasIcon(const QString &faviconAddress) const { return m_icons.contains(faviconAddress); }

private:
    // Appends the station to `added` (rows still to be inserted), or folds
    // it into the row of its stream, which it takes over when it has more
    // votes.
    void fold(const Station &station, QList<Station> &added);

    QList<Station> m_stations;
    QHash<QString, int> m_rowByUuid;   // the stations folded into each row too
    QHash<QString, int> m_rowByStream; // by resolved address
    QHash<QString, QIcon> m_icons; // by favicon address
};

} // namespace plovet
