/*
 * Holds favourite and task rows as a flat Qt table model and keeps every row exactly as wide as
 * the header list. fitted pads or cuts each row on setRows, appendRow and replaceRow, which lets
 * data index any column without a per-row check. Each change is wrapped in the matching begin/end
 * or dataChanged notification so attached views update. load and save pass the column count and
 * m_alwaysWritten through to the list-file functions. makeReportList builds the standard view over
 * a model, and loadListFileOrWarn adds the user message on a failed load.
 */
#include "listmodel.h"

#include "plaintooltip.h"

#include "dialogs.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeView>

namespace plovet {

ListModel::ListModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent), m_headers(headers)
{
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    // Rows are always fitted to the header count, so once the row and column are in range the
    // field exists.
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_headers.size())
        return {};
    const QString &text = m_rows[index.row()][index.column()];
    if (role == Qt::DisplayRole)
        return text;
    if (role == Qt::ToolTipRole)
        return PlainToolTip(text);
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headers.size())
        return m_headers[section];
    return {};
}

// Returns a copy, or an empty list for a position outside the list.
QStringList ListModel::row(int position) const
{
    if (position < 0 || position >= m_rows.size())
        return {};
    return m_rows[position];
}

QStringList ListModel::fitted(const QStringList &row) const
{
    QStringList r = row;
    // resize pads with empty strings or drops surplus fields.
    r.resize(m_headers.size());
    return r;
}

void ListModel::setRows(const ListRows &rows)
{
    // A reset tells attached views to discard everything they knew, since all rows change at once.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QStringList &r : rows)
        m_rows.append(fitted(r));
    endResetModel();
}

void ListModel::appendRow(const QStringList &row)
{
    const int position = int(m_rows.size());
    beginInsertRows(QModelIndex(), position, position);
    m_rows.append(fitted(row));
    endInsertRows();
}

void ListModel::replaceRow(int position, const QStringList &row)
{
    if (position < 0 || position >= m_rows.size())
        return;
    m_rows[position] = fitted(row);
    // Signals every column of the row as changed, because any field may differ.
    emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

void ListModel::removeRowAt(int position)
{
    if (position < 0 || position >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), position, position);
    m_rows.removeAt(position);
    endRemoveRows();
}

bool ListModel::moveRowUp(int position)
{
    if (position <= 0 || position >= m_rows.size())
        return false;
    // Moving row 3 up: source 3, destination 2, before the row currently at 2.
    beginMoveRows(QModelIndex(), position, position, QModelIndex(), position - 1);
    m_rows.move(position, position - 1);
    endMoveRows();
    return true;
}

bool ListModel::moveRowDown(int position)
{
    if (position < 0 || position >= m_rows.size() - 1)
        return false;
    // Qt counts the destination before the move: behind the next row.
    beginMoveRows(QModelIndex(), position, position, QModelIndex(), position + 2);
    // QList::move takes the final index, unlike beginMoveRows: for row 2 of 5, Qt is told
    // destination 4, the list moves 2 to 3.
    m_rows.move(position, position + 1);
    endMoveRows();
    return true;
}

bool ListModel::load(const QString &path)
{
    // Loading into a copy means a failed load leaves m_rows unchanged. A zero-byte file returns
    // the copy unchanged, and setRows then resets the view with the same rows.
    ListRows rows = m_rows;
    if (!LoadListFile(rows, int(m_headers.size()), path))
        return false;
    setRows(rows);
    return true;
}

bool ListModel::save(const QString &path) const
{
    // m_alwaysWritten defaults to -1, which writes every field of every row.
    return SaveListFile(m_rows, int(m_headers.size()), path, m_alwaysWritten);
}

bool loadListFileOrWarn(ListModel &model, const QString &path, Dialogs &dialogs)
{
    if (model.load(path))
        return true;
    // The message is chosen by the path text alone; any path without "Favorites.plv" is reported
    // as the scheduled tasks.
    const QString what = path.contains(QStringLiteral("Favorites.plv"))
                             ? QCoreApplication::translate("plovet::ListModel", "Unable to import your favorites.\nReason: Invalid File!")
                             : QCoreApplication::translate("plovet::ListModel", "Unable to import your scheduled tasks.\nReason: Invalid File!");
    dialogs.message(what, MessageIcon::Exclamation,
                    MessageButtons::Ok);
    return false;
}

QTreeView *makeReportList(ListModel &model, const QString &objectName, QWidget *parent)
{
    // Rows are selected whole and one at a time, with no edit triggers and no expand decorations,
    // so the view shows the model as a flat report.
    auto *list = new QTreeView(parent);
    list->setObjectName(objectName);
    list->setModel(&model);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(true);
    return list;
}

} // namespace plovet
