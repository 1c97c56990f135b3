#pragma once

#include <QList>

#include "engine/plan_segment.h"
#include "engine/source_doc.h"
#include "models/employee.h"

// Plans how imported PDFs split into archived documents: which pages belong to which
// person. Pure; the confirm screen shows the plan and stores it.
class DocumentProcessor {
public:
    // The plans of the sources one after another. A file name that names a person (0.8)
    // takes the whole file; otherwise each page is matched (0.72) and, when the pages name
    // several persons, a new segment starts wherever the named person changes.
    static QList<PlanSegment> buildPlan(const QList<SourceDoc>& sources,
                                        const QList<Employee>& persons);

private:
    static QList<PlanSegment> planOne(const SourceDoc& source, const QList<Employee>& persons);
};
