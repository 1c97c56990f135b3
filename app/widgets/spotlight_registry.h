#pragma once

#include <QHash>
#include <QList>
#include <QString>

class SpotlightTarget;

// The one process-wide map from a spotlight key to the control marked with it. A newer target of
// a key takes its place; removing an older one leaves the newer in place.
class SpotlightRegistry {
public:
    static void registerTarget(const QString& key, SpotlightTarget* target);
    // Removes the key's entry for `target` only; a newer target of the key stays.
    static void unregisterTarget(const QString& key, SpotlightTarget* target);
    // The newest target of the key whose control is on screen now, or null. Both layouts of the
    // home shell stay built, so an older twin may be hidden while the newest is shown or the
    // other way round.
    static SpotlightTarget* find(const QString& key);
    // The newest target of the key, shown or not; null when none.
    static SpotlightTarget* newest(const QString& key);

private:
    static QHash<QString, QList<SpotlightTarget*>>& keys();
};
