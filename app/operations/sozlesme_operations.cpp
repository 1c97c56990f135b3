#include "operations/sozlesme_operations.h"

#include <QDateTime>
#include <QFuture>

#include <QCoroFuture>

#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "operations/client_offers.h"
#include "utils/app_error.h"

namespace {

SiteQueries& contractQueries()
{
    return DatabaseHelper::instance().site();
}

}  // namespace

QCoro::Task<QList<Sozlesme>> SozlesmeOperations::sozlesmeler()
{
    // Started into a named future before the wait.
    QFuture<QList<Sozlesme>> reading =
        DatabaseHelper::instance().reader().run([] { return contractQueries().getSozlesmeler(); });
    co_return co_await reading;
}

QCoro::Task<QList<Project>> SozlesmeOperations::projects()
{
    return ReaderReads::projects();
}

QCoro::Task<Sozlesme> SozlesmeOperations::save(Sozlesme sozlesme)
{
    if (sozlesme.title.trimmed().isEmpty()) {
        throw StateError(QStringLiteral("Başlık gerekli."));
    }
    // By calendar day: an end on the start's own day is accepted.
    if (sozlesme.endDate && QDateTime::fromMSecsSinceEpoch(*sozlesme.endDate).date() <
                                QDateTime::fromMSecsSinceEpoch(sozlesme.startDate).date()) {
        throw StateError(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."));
    }
    // A client knows only the office's persons: their ids never land in this machine's file.
    const bool counterparty = ClientOffers::offers(kCounterparty);
    if (sozlesme.id) {
        DatabaseHelper& db = DatabaseHelper::instance();
        const DataChangeHub::Scope scope(db.changes());
        // What the update keeps is read in the update's own transaction.
        SqlTransaction transaction(db.database());
        const std::optional<Sozlesme> stored = contractQueries().getSozlesme(*sozlesme.id);
        if (!stored) {
            throw RecordGoneError();
        }
        // The form never shows the linked document; an update keeps it.
        sozlesme.documentId = stored->documentId;
        sozlesme.createdAt = stored->createdAt;
        if (!counterparty) {
            sozlesme.employeeId = stored->employeeId;
        }
        contractQueries().updateSozlesme(sozlesme);
        transaction.commit();
        co_return sozlesme;
    }
    if (!counterparty) {
        sozlesme.employeeId.reset();
    }
    co_return contractQueries().insertSozlesme(sozlesme);
}

QCoro::Task<> SozlesmeOperations::deleteSozlesme(qint64 id)
{
    contractQueries().deleteSozlesme(id);
    co_return;
}
