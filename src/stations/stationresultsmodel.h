#pragma once
// The rows of the "Find Stations" table: name, country, tags, codec, bit
// rate and votes of each station found, with the station's logo once it is
// there. SortRole gives numbers for the numeric columns.

#include "station.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

namespace plovet {

class StationResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Country, Tags, Codec, Bitrate, Votes, ColumnCount };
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
    QList<Station> m_stations;
    QHash<QString, QIcon> m_icons; // by favicon address
};

} // namespace plovet
