#pragma once

#include <QStringList>

#include "models/document_record.h"

// Search tags of an archived document: its type, its year and the topics its text names.
class AutoTags {
public:
    // Without repeats, in the order of first addition. Never fails.
    static QStringList tagsFor(const DocumentRecord& document);
};
