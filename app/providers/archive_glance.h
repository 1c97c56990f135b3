#pragma once

#include <QList>

#include "engine/compliance_engine.h"
#include "models/due_document.h"

// What the dashboard and the briefing read of the archive: one fact (person, type, expiry)
// per document outside the trash, and the documents whose expiry comes before a moment, as their
// lines show them, newest first (AppState::archiveGlance).
struct ArchiveGlance {
    QList<ComplianceEngine::DocumentFacts> facts;
    QList<DueDocument> dueBefore;
};
