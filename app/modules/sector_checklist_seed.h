#pragma once

#include <QString>
#include <QStringList>

// A starter service checklist of a sector: seeded as a checklist template when no template
// of that name exists yet.
struct SectorChecklistSeed {
    QString name;
    QStringList items;

    bool operator==(const SectorChecklistSeed& other) const = default;
};
