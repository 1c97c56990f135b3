#pragma once

#include <QString>
#include <QStringList>

// The sidebar destinations the user marked as favourites, in the order they were marked,
// kept in the preference store under "sidebar_favorites".
class FavoritesService {
public:
    static const QString kKey;

    // The stored ids; empty when nothing was stored.
    static QStringList getFavoriteIds();
    // Removes the id when it is stored, else appends it; stores and returns the new list.
    static QStringList toggle(const QString& id);
};
