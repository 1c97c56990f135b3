/*
 * Keeps the crew members of subcontractor firms: one read groups everybody by firm, another
 * fetches a single firm's crew, and the writes add, flip and remove members. The grouped read runs
 * on the database reader; the rest runs on the calling thread. Each write first asks ClientRecords
 * whether the area may be written, so a refusal comes before any change.
 */
#include "operations/taseron_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include <algorithm>

#include "db/database_helper.h"
#include "operations/client_records.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

const QString kTaseronKey = QStringLiteral("taseron");

TaskQueries& crewQueries()
{
    return DatabaseHelper::instance().tasks();
}

}  // namespace

// Appending in read order keeps that order within a firm: rows of firms 3, 5, 3 become two members
// under 3 and one under 5. A firm without members has no key, so look it up with a default.
QCoro::Task<QHash<qint64, QList<TaseronCalisani>>> TaseronOperations::crews()
{
    QFuture<QList<TaseronCalisani>> reading = DatabaseHelper::instance().reader().run(
        [] { return DatabaseHelper::instance().tasks().getAllTaseronCalisanlari(); });
    const QList<TaseronCalisani> all = co_await reading;
    QHash<qint64, QList<TaseronCalisani>> byFirm;
    for (const TaseronCalisani& member : all) {
        byFirm[member.taseronEmployeeId].append(member);
    }
    co_return byFirm;
}

QCoro::Task<QList<TaseronCalisani>> TaseronOperations::crew(qint64 firmId)
{
    co_return crewQueries().getTaseronCalisanlari(firmId);
}

int TaseronOperations::missingPapers(const QList<TaseronCalisani>& crew)
{
    return int(std::count_if(crew.begin(), crew.end(),
                             [](const TaseronCalisani& member) { return !member.belgelerTam; }));
}

// Trimming comes before the emptiness check, so a name of blanks is refused too.
QCoro::Task<TaseronCalisani> TaseronOperations::add(TaseronCalisani member)
{
    ClientRecords::requireWritable(kTaseronKey);
    member.fullName = member.fullName.trimmed();
    if (member.fullName.isEmpty()) {
        throw StateError(kNameMessage);
    }
    // Clears any id the caller passed: this path inserts, and the new row's id is set below.
    member.id.reset();
    member.gorev = member.gorev.trimmed();
    member.belgelerTam = false;
    member.note.clear();
    member.createdAt = Clock::nowMs();
    member.id = crewQueries().insertTaseronCalisani(member);
    co_return member;
}

// The flag is turned over from the passed copy, not from the stored row, so the caller needs the
// current member: passing the same old copy twice stores the same value twice.
QCoro::Task<TaseronCalisani> TaseronOperations::togglePapers(TaseronCalisani member)
{
    ClientRecords::requireWritable(kTaseronKey);
    member.belgelerTam = !member.belgelerTam;
    crewQueries().updateTaseronCalisani(member);
    co_return member;
}

QCoro::Task<> TaseronOperations::remove(qint64 id)
{
    ClientRecords::requireWritable(kTaseronKey);
    crewQueries().deleteTaseronCalisani(id);
    co_return;
}
