#include "favorites.h"

namespace plovet {

FavoritesModel::FavoritesModel(QObject *parent)
    : ListModel({QStringLiteral("Name"), QStringLiteral("Address")}, parent)
{
}

void FavoritesModel::addFavorite(const QString &name, const QString &address)
{
    appendRow({name, address});
}

} // namespace plovet
