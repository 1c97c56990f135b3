#pragma once

#include <QStringList>

#include "models/document_record.h"

// Search tags of an archived document: its type, its year and the topics its text names.
class AutoTags {
public:
    // Without repeats, in the order of first addition. Never fails.
    static QStringList tagsFor(const DocumentRecord& document);
    // The same with the document's text and title already folded and joined by a blank
    // (NameMatcher::normalize of text, blank, title); its own text is not read.
    static QStringList tagsFor(const DocumentRecord& document, const QString& foldedTextAndTitle);
};
