#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "engine/doc_status.h"

// One tracked type's state for a person, with the latest expiry among the person's documents
// of the type (none for `missing` and `noExpiry`).
struct TypeStatus {
    QString typeName;
    DocStatus status = DocStatus::missing;
    std::optional<QDateTime> latestExpiry;
};
