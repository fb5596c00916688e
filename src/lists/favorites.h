#pragma once
// The user's favourite stations: rows of name, address and cut adjust, kept
// in "Favorites.plv" in the data folder, read when the main window loads and
// written when it closes. The cut adjust (seconds, empty for none) moves
// where song files are cut for a station whose titles run early (positive)
// or late (negative); lists written before it had two fields a row and read
// as having none.
//
// Several Plovet windows may run at once, each with the list it loaded. So
// that one does not write its stale list over the other's change, the model
// keeps a journal of this process's own changes (added, removed, moved), and
// saving reads the file again and applies only those.

#include "listmodel.h"

#include <QList>

namespace plovet {

inline constexpr char FavoritesFileName[] = "Favorites.plv";

// One change this process made to the list, told by the rows' texts (rows
// have no identity beyond them).
struct FavoriteChange {
    enum class Kind {
        Added,       // `row` was put after `neighbour` (or at the end, see atEnd)
        Removed,     // `row` was taken out
        MovedBefore, // `row` now stands directly before `neighbour`
        MovedAfter,  // `row` now stands directly after `neighbour`
        Edited,      // `neighbour` now reads `row`
    };
    Kind kind;
    QStringList row;
    QStringList neighbour; // empty for Added at the very start, and for Removed
    bool atEnd = false;    // Added as the last row
};

// Applies `changes` in order to `rows` (the list as another writer left it).
// A change whose rows are no longer there is passed over: removing what is
// gone already, or moving next to a row that was removed, changes nothing.
ListRows ApplyFavoriteChanges(ListRows rows, const QList<FavoriteChange> &changes);

class FavoritesModel : public ListModel {
    Q_OBJECT
public:
    explicit FavoritesModel(QObject *parent = nullptr);

    void addFavorite(const QString &name, const QString &address);
    QString name(int position) const { return row(position).value(0); }
    QString address(int position) const { return row(position).value(1); }
    // Seconds; 0 when none is set or the text is not a number.
    double cutAdjust(int position) const;
    void setCutAdjust(int position, double seconds);
    // The cut adjust of the first favourite with this address, 0 for none.
    double cutAdjustFor(const QString &address) const;

    // This process's changes since the list was loaded (or last saved).
    const QList<FavoriteChange> &changes() const { return m_changes; }
    bool hasChanges() const { return !m_changes.isEmpty(); }

    // Writes the list at `path` the way several processes can share it:
    // - the file is missing: it is created with this list;
    // - nothing changed here: the file is left alone;
    // - otherwise the file is read again, this process's changes are applied
    //   to what it holds and the result is written (a file that cannot be
    //   read is replaced by this list, as the user changed it).
    // Afterwards the model holds what was written and the journal is empty.
    // False when the file could not be written.
    bool saveMerged(const QString &path);

private:
    void recordInserted(int first, int last);
    void recordAboutToRemove(int first, int last);
    void recordMoved(int from, int to);

    QList<FavoriteChange> m_changes;
};

} // namespace plovet
