/*
 * Keeps the favourites list and a journal of this process's changes to it, and merges that journal
 * into the file on saving. The model's constructor connects Qt's row notifications so that each
 * insertion, removal and single-row move becomes a FavoriteChange. setCutAdjust records its edits
 * itself, and a model reset clears the journal. saveMerged reads the file again, replays the
 * journal on it through ApplyFavoriteChanges, writes the result and puts it into the model.
 */
#include "favorites.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

namespace plovet {

namespace {

qsizetype indexOfRow(const ListRows &rows, const QStringList &row)
{
    // Rows are found by their full texts, so among duplicate rows the first one matches.
    return rows.indexOf(row);
}

} // namespace

ListRows ApplyFavoriteChanges(ListRows rows, const QList<FavoriteChange> &changes)
{
    using Kind = FavoriteChange::Kind;
    for (const FavoriteChange &change : changes) {
        switch (change.kind) {
        case Kind::Added: {
            // atEnd comes before neighbour: a row added as the last goes to the end of the other
            // writer's list, even if that list has grown since.
            if (change.atEnd) {
                rows.append(change.row);
                break;
            }
            if (change.neighbour.isEmpty()) {
                rows.prepend(change.row);
                break;
            }
            // When the neighbour is gone, the added row goes to the end instead of being dropped.
            const qsizetype after = indexOfRow(rows, change.neighbour);
            if (after < 0)
                rows.append(change.row);
            else
                rows.insert(after + 1, change.row);
            break;
        }
        case Kind::Edited: {
            // Edited keeps the old text in neighbour; if another writer changed or removed that
            // row, the edit is dropped.
            const qsizetype at = indexOfRow(rows, change.neighbour);
            if (at >= 0)
                rows[at] = change.row;
            break;
        }
        case Kind::Removed: {
            const qsizetype at = indexOfRow(rows, change.row);
            if (at >= 0)
                rows.removeAt(at);
            break;
        }
        case Kind::MovedBefore:
        case Kind::MovedAfter: {
            const qsizetype from = indexOfRow(rows, change.row);
            // Both rows are looked up before anything is taken, so a move whose anchor is gone
            // leaves the list as it was.
            if (from < 0 || indexOfRow(rows, change.neighbour) < 0)
                break;
            const QStringList moved = rows.takeAt(from);
            // The anchor is searched for again after the take, because removing `from` shifts
            // later rows by one. Example: A,B,C with A moved after C: from is 0, after the take C
            // is at 1, so A goes to 2.
            const qsizetype anchor = indexOfRow(rows, change.neighbour);
            rows.insert(change.kind == Kind::MovedBefore ? anchor : anchor + 1, moved);
            break;
        }
        }
    }
    return rows;
}

FavoritesModel::FavoritesModel(QObject *parent)
    : ListModel({QCoreApplication::translate("plovet::Favorites", "Name"), QCoreApplication::translate("plovet::Favorites", "Address"),
                 QCoreApplication::translate("plovet::Favorites", "Cut Adjust")},
                parent)
{
    // A list without cut adjusts is written as it was before they existed.
    setColumnsAlwaysWritten(2);
    // The journal follows the model's own notifications, so every way of
    // changing the list is recorded; a reset (loading) starts it anew.
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { recordInserted(first, last); });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { recordAboutToRemove(first, last); });
    // Example: row 2 moved down one is reported with destination 4 and recorded as 2 to 3; moved
    // up one, destination 1 stays 1. A move of several rows at once is not recorded.
    connect(this, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                // Rows move one at a time; Qt counts the destination before the move.
                if (start == end)
                    recordMoved(start, destination > start ? destination - 1 : destination);
            });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_changes.clear(); });
}

void FavoritesModel::addFavorite(const QString &name, const QString &address)
{
    appendRow({name, address});
}

double FavoritesModel::cutAdjust(int position) const
{
    bool ok = false;
    // A row from a two-field list has no third field, so the empty text fails to parse and reads
    // as 0.
    const double seconds = row(position).value(2).trimmed().toDouble(&ok);
    return ok && std::isfinite(seconds) ? seconds : 0;
}

void FavoritesModel::setCutAdjust(int position, double seconds)
{
    if (position < 0 || position >= rowCount())
        return;
    const QStringList before = row(position);
    QStringList after = before;
    // Zero is stored as an empty field, the same as none; setting the value a row already has
    // records nothing.
    after[2] = seconds == 0 ? QString() : QString::number(seconds);
    if (after == before)
        return;
    replaceRow(position, after);
    // Edited carries the new row in `row` and the old one in `neighbour`, which replay looks for
    // in the file.
    m_changes.append({FavoriteChange::Kind::Edited, after, before});
}

double FavoritesModel::cutAdjustFor(const QString &address) const
{
    for (int i = 0; i < rowCount(); ++i)
        if (this->address(i) == address)
            return cutAdjust(i);
    return 0;
}

void FavoritesModel::recordInserted(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        // This runs after the insertion, so row(i) is the new row and row(i - 1) the one before
        // it; a row put first gets an empty neighbour and is prepended on replay.
        FavoriteChange change{FavoriteChange::Kind::Added, row(i), i > 0 ? row(i - 1) : QStringList()};
        // Only a row that is now the last is marked; when several are appended together, the
        // earlier ones are placed after their neighbours, which replay has just added.
        change.atEnd = i == rowCount() - 1;
        m_changes.append(change);
    }
}

void FavoritesModel::recordAboutToRemove(int first, int last)
{
    // This runs before the removal, while the rows can still be read.
    for (int i = first; i <= last; ++i)
        m_changes.append({FavoriteChange::Kind::Removed, row(i), {}});
}

void FavoritesModel::recordMoved(int from, int to)
{
    // A move to the same place or out of range records nothing.
    if (from == to || to < 0 || to >= rowCount())
        return;
    // Up: it now stands before the row it passed; down: after it.
    if (to < from)
        m_changes.append({FavoriteChange::Kind::MovedBefore, row(to), row(to + 1)});
    else
        m_changes.append({FavoriteChange::Kind::MovedAfter, row(to), row(to - 1)});
}

bool FavoritesModel::saveMerged(const QString &path)
{
    // A missing file is written with this list even when nothing changed.
    const bool missing = !QFileInfo::exists(path);
    if (!missing && !hasChanges())
        return true;
    ListRows merged = rows();
    if (!missing) {
        ListRows onDisk;
        // When the file cannot be read, merged stays this model's rows and replaces the file.
        if (LoadListFile(onDisk, columnCount(), path))
            merged = ApplyFavoriteChanges(onDisk, m_changes);
    }
    if (!SaveListFile(merged, columnCount(), path, columnsAlwaysWritten()))
        return false;
    // The model then holds the merged list, including the other writers' changes.
    setRows(merged);
    return true;
}

} // namespace plovet
