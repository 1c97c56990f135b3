#pragma once

#include <QList>

#include <QCoroTask>

#include "engine/smart_search.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "services/global_search_service.h"

// The reads of the search screen beyond the documents and persons of the app state.
class SearchOperations {
public:
    // The other records searched by name, read one list after another from this machine's
    // database; the assignments of each worker among `persons`, in their order. On a client
    // only the vehicles are listed (the other pages would read the office's data under this
    // machine's ids). `persons` is left out of the result.
    static QCoro::Task<GlobalSearchService::Sources> otherRecords(QList<Employee> persons);
    // The documents' search index, folded on a worker thread: the texts of 50,000 documents
    // take about half a second, too long for the window's thread.
    static QCoro::Task<SmartSearch::Index> indexOf(QList<DocumentRecord> documents);
};
