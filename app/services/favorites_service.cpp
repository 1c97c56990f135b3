/*
 * Flips an id in the stored list by reading, changing and writing back the whole list, with no
 * copy kept between calls.
 */
#include "services/favorites_service.h"

#include "utils/preference_store.h"

const QString FavoritesService::kKey = QStringLiteral("sidebar_favorites");

QStringList FavoritesService::getFavoriteIds()
{
    return PreferenceStore::instance().getStringList(kKey).value_or(QStringList());
}

QStringList FavoritesService::toggle(const QString& id)
{
    QStringList ids = getFavoriteIds();
    if (ids.contains(id)) {
        ids.removeAll(id);
    } else {
        ids.append(id);
    }
    PreferenceStore::instance().setStringList(kKey, ids);
    return ids;
}
