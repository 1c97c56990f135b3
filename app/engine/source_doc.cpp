/*
 * Judges whether pages carry usable text by counting their non-blank characters; one page that
 * does makes the document not scanned.
 */
#include "engine/source_doc.h"

#include <algorithm>

bool SourceDoc::looksScanned() const
{
    return std::all_of(pageTexts.cbegin(), pageTexts.cend(), pageLooksEmpty);
}

bool SourceDoc::pageLooksEmpty(const QString& text)
{
    const auto visible =
        std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
    return visible < kMinTextCharacters;
}
