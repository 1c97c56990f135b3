#pragma once

#include <QList>

#include <QCoroTask>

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
};
