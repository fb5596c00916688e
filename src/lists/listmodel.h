#pragma once
// A report-style list held in memory: rows of texts under fixed column
// headers. Favourites and scheduled tasks are both kept in one; the views
// only show it. Positions are counted from 0 here.

#include "listfile.h"

#include <QAbstractTableModel>
#include <QStringList>

class QTreeView;
class QWidget;

namespace plovet {

class Dialogs;

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModel(const QStringList &headers, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const ListRows &rows() const { return m_rows; }
    QStringList row(int position) const;

    // Every row is padded or cut to the number of columns.
    void setRows(const ListRows &rows);
    void appendRow(const QStringList &row);
    // Positions outside the list are ignored.
    void replaceRow(int position, const QStringList &row);
    // Positions outside the list are ignored.
    void removeRowAt(int position);
    // Swap a row with its neighbour; false (and no change) at the ends.
    bool moveRowUp(int position);
    bool moveRowDown(int position);

    // The list-file procedures on this list (see listfile.h).
    bool load(const QString &path);
    bool save(const QString &path) const;
    // The columns written for every row; later ones only when they hold
    // text (see SaveListFile). All of them unless told.
    void setColumnsAlwaysWritten(int columns) { m_alwaysWritten = columns; }
    int columnsAlwaysWritten() const { return m_alwaysWritten; }

private:
    QStringList fitted(const QStringList &row) const;

    QStringList m_headers;
    ListRows m_rows;
    int m_alwaysWritten = -1;
};

// Loads `path` into `model`; when that fails, the recorder tells the user
// which list could not be read ("Favorites.plv" in the path: the favourites,
// otherwise the scheduled tasks) and the list keeps its rows.
bool loadListFileOrWarn(ListModel &model, const QString &path, Dialogs &dialogs);

// A report-style list showing `model`: whole rows, one selected at a time,
// not editable, the last column filling the width.
QTreeView *makeReportList(ListModel &model, const QString &objectName, QWidget *parent);

} // namespace plovet
