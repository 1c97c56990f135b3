#pragma once

#include <QHash>
#include <QList>

#include <stop_token>

#include <QCoroTask>

#include "engine/smart_search.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "services/global_search_service.h"

class QThreadPool;

// The reads of the search screen beyond the documents and persons of the app state.
class SearchOperations {
public:
    // Everything one question is asked of, copied for a worker thread. The lists share their
    // data with the page's own (Qt's implicit sharing is safe across threads), so the page
    // may replace its copies, say with a rebuilt index, while a search still reads these.
    struct Corpus {
        QList<DocumentRecord> documents;
        SmartSearch::Index index;
        // The persons are among the sources; the document search reads them too.
        GlobalSearchService::Sources sources;
        QList<DocCategory> catalogue;
        // The kinds of other records the page can open; the others are left out.
        QList<GlobalSearchKind> listed;
    };
    // What one question found.
    struct Findings {
        SmartSearchResult smart;
        QList<GlobalSearchResult> others;
    };

    // The other records searched by name, read one list after another from this machine's
    // database; the assignments of each worker among `persons`, in their order. On a client
    // only the vehicles are listed (the other pages would read the office's data under this
    // machine's ids). `persons` is left out of the result.
    static QCoro::Task<GlobalSearchService::Sources> otherRecords(QList<Employee> persons);
    // The archive as the page holds it: the documents without their page texts, and the
    // index of their folded titles, texts and types in the same order.
    struct Archive {
        QList<DocumentRecord> documents;
        SmartSearch::Index index;
        // Each document's position in both, by its id, for the tags of a found document.
        QHash<qint64, qsizetype> positions;
    };

    // The archive of the repository, off the window's thread: this machine's is read and folded on
    // the reader one row at a time, so that no page text is ever held; the office's comes whole and
    // is folded on a worker, its texts let go afterwards.
    static QCoro::Task<Archive> archive();
    // The smart document search and the other records' search for one question, on a worker
    // thread: over a big firm's archive about 40 ms a keystroke, more for some questions.
    // Once `stop` is asked, it ends early with nothing found. Runs on searchPool().
    static QCoro::Task<Findings> find(QString query, Corpus corpus, std::stop_token stop);
    // The searches' own thread: a question at a time, never queued behind the shared pool's
    // folds and frees, and never taking the threads the window's drawing borrows.
    static QThreadPool& searchPool();
};
