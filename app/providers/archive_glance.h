#pragma once

#include <QList>

#include "engine/compliance_engine.h"
#include "models/document_summary.h"
#include "models/document_record.h"

// What the dashboard and the briefing read of the archive: one fact (person, type, expiry)
// per document outside the trash, and the rows (without their text) of the documents whose
// expiry comes before a moment, newest first (AppState::archiveGlance).
struct ArchiveGlance {
    QList<ComplianceEngine::DocumentFacts> facts;
    QList<DocumentSummary> dueBefore;
};
