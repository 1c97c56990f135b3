/*
 * Keeps the targets of each key in order of registration, newest last, and answers lookups from
 * the end of that list. The pointers are not owned: SpotlightTarget adds itself in its constructor
 * and removes itself in its destructor.
 */
#include "widgets/spotlight_registry.h"

#include "widgets/spotlight_target.h"

QHash<QString, QList<SpotlightTarget*>>& SpotlightRegistry::keys()
{
    static QHash<QString, QList<SpotlightTarget*>> map;
    return map;
}

void SpotlightRegistry::registerTarget(const QString& key, SpotlightTarget* target)
{
    QList<SpotlightTarget*>& targets = keys()[key];
    // A target registered again moves to the end and is never listed twice.
    targets.removeAll(target);
    targets.append(target);
}

void SpotlightRegistry::unregisterTarget(const QString& key, SpotlightTarget* target)
{
    const auto it = keys().find(key);
    if (it == keys().end()) {
        return;
    }
    it->removeAll(target);
    if (it->isEmpty()) {
        keys().erase(it);
    }
}

SpotlightTarget* SpotlightRegistry::find(const QString& key)
{
    // value() rather than operator[], so that asking for an unknown key adds no empty list to the
    // map.
    const QList<SpotlightTarget*> targets = keys().value(key);
    for (auto it = targets.crbegin(); it != targets.crend(); ++it) {
        if ((*it)->isMounted()) {
            return *it;
        }
    }
    return nullptr;
}

SpotlightTarget* SpotlightRegistry::newest(const QString& key)
{
    const QList<SpotlightTarget*> targets = keys().value(key);
    return targets.isEmpty() ? nullptr : targets.last();
}
