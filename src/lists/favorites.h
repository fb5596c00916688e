#pragma once
// The user's favourite stations: rows of name and address, kept in
// "Favorites.plv" in the data folder, read when the main window loads and
// written when it closes.

#include "listmodel.h"

namespace plovet {

inline constexpr char FavoritesFileName[] = "Favorites.plv";

class FavoritesModel : public ListModel {
    Q_OBJECT
public:
    explicit FavoritesModel(QObject *parent = nullptr);

    void addFavorite(const QString &name, const QString &address);
    QString name(int position) const { return row(position).value(0); }
    QString address(int position) const { return row(position).value(1); }
};

} // namespace plovet
