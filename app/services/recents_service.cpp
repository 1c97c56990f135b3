/*
 * Keeps a short newest-first list of ids in the preference store; touch reads it, reorders it
 * through touched and writes it back.
 */
#include "services/recents_service.h"

#include "utils/preference_store.h"

const QString RecentsService::kKey = QStringLiteral("sidebar_recents");

QStringList RecentsService::getRecentIds()
{
    return PreferenceStore::instance().getStringList(kKey).value_or(QStringList());
}

void RecentsService::touch(const QString& id)
{
    PreferenceStore::instance().setStringList(kKey, touched(getRecentIds(), id));
}

QStringList RecentsService::touched(QStringList ids, const QString& id)
{
    // Removed before it is prepended, so no id repeats: a, b, c touched with c gives c, a, b.
    ids.removeAll(id);
    ids.prepend(id);
    if (ids.size() > kLimit) {
        ids.resize(kLimit);
    }
    return ids;
}
