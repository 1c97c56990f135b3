#include "operations/document_operations.h"

#include <algorithm>

#include "data/data_repository.h"
#include "db/database_helper.h"

QCoro::Task<QString> DocumentOperations::openablePath(DocumentRecord document)
{
    co_return co_await DataRepository::instance()->resolveOpenablePath(std::move(document));
}

QCoro::Task<QList<DocumentRecord>> DocumentOperations::documentsOfType(QString type)
{
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    if (!repository->isRemote()) {
        co_return DatabaseHelper::instance().documents().getDocumentsByType(type);
    }
    QList<DocumentRecord> all = co_await repository->getAllDocuments();
    QList<DocumentRecord> documents;
    for (DocumentRecord& document : all) {
        if (document.docType == type) {
            documents.append(std::move(document));
        }
    }
    std::stable_sort(
        documents.begin(), documents.end(),
        [](const DocumentRecord& a, const DocumentRecord& b) { return a.createdAt > b.createdAt; });
    co_return documents;
}
