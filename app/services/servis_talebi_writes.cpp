/*
 * Holds the office's writes to service requests, built so that work done elsewhere meanwhile is
 * not overwritten by an old copy. Each write opens a change scope and a transaction, reads the
 * stored request again, tests the step against that state and only then updates and commits.
 * Single changes go through changeOne(), which throws when the step no longer fits; bulk changes
 * go through changeEach(), which skips such requests and counts the rest. saveEdited() instead
 * merges an edited form field by field.
 */
#include "services/servis_talebi_writes.h"

#include <algorithm>

#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "services/servis_talebi_changes.h"
#include "utils/app_error.h"
#include "utils/moved_on_error.h"

namespace {

// The request pages name the record.
const QString kGoneText = QStringLiteral("Servis talebi bulunamadı.");

// Both parts are needed: a request without a quote amount is not held back, even while its
// approval state is bekliyor.
bool awaitsQuoteAnswer(const ServisTalebi& talep)
{
    return talep.teklifTutari && talep.onayDurumu == ServisOnayDurumu::bekliyor;
}

// Three-way merge of one field. With a note loaded as "A", left at "A" in the form and stored as
// "B" meanwhile, "B" stays; had the form changed it to "C", "C" would win over "B".
template <class Field>
void takeIfChanged(Field ServisTalebi::*field, const ServisTalebi& loaded,
                   const ServisTalebi& edited, ServisTalebi& stored)
{
    if (loaded.*field != edited.*field) {
        stored.*field = edited.*field;
    }
}

// Runs `change` on each stored request of `ids` in one transaction, announced once. A request
// deleted meanwhile is passed over: the count says how many changed.
template <class Change>
int changeEach(const QList<qint64>& ids, Change change)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const DataChangeHub::Scope scope(helper.changes());
    SqlTransaction transaction(helper.database());
    int changed = 0;
    for (const qint64 id : ids) {
        std::optional<ServisTalebi> stored = helper.service().getServisTalebi(id);
        // `change` works on a local copy, so a false result drops whatever it did. An id listed
        // twice is read again and, if accepted again, counted twice.
        if (stored && change(*stored)) {
            helper.service().updateServisTalebi(*stored);
            ++changed;
        }
    }
    // An exception at one id skips this commit, so the batch is stored as a whole or not at all.
    transaction.commit();
    return changed;
}

// The stored request `id`, read in the caller's transaction: a missing one is refused; a closed
// one too unless `closedToo`.
ServisTalebi storedRequest(DatabaseHelper& helper, qint64 id, bool closedToo)
{
    std::optional<ServisTalebi> stored = helper.service().getServisTalebi(id);
    if (!stored) {
        throw RecordGoneError(kGoneText);
    }
    if (!closedToo && ServisTalebiChanges::isClosed(*stored)) {
        throw StateError(ServisTalebiWrites::kClosedText);
    }
    return *stored;
}

// Re-reads one request in a transaction, runs `change` on it and stores it. A missing request
// is refused; a closed one too unless `closedToo`; one whose stored state no longer allows the
// step (`change` says false) is refused as moved on, and nothing is written.
template <class Change>
void changeOne(qint64 id, bool closedToo, Change change)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const DataChangeHub::Scope scope(helper.changes());
    SqlTransaction transaction(helper.database());
    ServisTalebi stored = storedRequest(helper, id, closedToo);
    // `change` may alter only the local copy; throwing here leaves before both the update and the
    // commit.
    if (!change(stored)) {
        throw MovedOnError();
    }
    helper.service().updateServisTalebi(stored);
    transaction.commit();
}

// Moves `talep` to `target` when its state allows the office's step there.
bool moveTo(ServisTalebi& talep, ServisDurumu target, std::optional<qint64> teknisyenId)
{
    bool allowed = false;
    switch (target) {
    case ServisDurumu::atandi:
        // Assigning needs a waiting request, no open quote and a technician from either side: with
        // none stored and none passed, the step is refused.
        allowed = talep.durum == ServisDurumu::beklemede && !awaitsQuoteAnswer(talep) &&
                  (talep.teknisyenId || teknisyenId);
        // A technician already stored wins over the one passed in.
        if (allowed && !talep.teknisyenId) {
            talep.teknisyenId = teknisyenId;
        }
        break;
    case ServisDurumu::devamEdiyor:
        allowed = talep.durum == ServisDurumu::atandi;
        break;
    case ServisDurumu::iptal:
        // Cancelling has no condition of its own here; changeDurum() has already turned closed
        // requests away.
        allowed = true;
        break;
    // Other targets stay refused, tamamlandi among them: completing a request also involves labour
    // cost and payment, which this step does not carry.
    default:
        break;
    }
    if (allowed) {
        talep.durum = target;
    }
    return allowed;
}

}  // namespace

ServisTalebiWrites::DurumChange ServisTalebiWrites::changeDurum(qint64 id, ServisDurumu target,
                                                                std::optional<qint64> teknisyenId)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const DataChangeHub::Scope scope(helper.changes());
    SqlTransaction transaction(helper.database());
    // Closed requests are let through here so that they can be reported as DurumChange::closed
    // instead of a StateError. That return comes before the update, so nothing is written.
    ServisTalebi stored = storedRequest(helper, id, true);
    if (ServisTalebiChanges::isClosed(stored)) {
        return DurumChange::closed;
    }
    if (!moveTo(stored, target, teknisyenId)) {
        throw MovedOnError();
    }
    helper.service().updateServisTalebi(stored);
    transaction.commit();
    return DurumChange::applied;
}

void ServisTalebiWrites::toggleChecklistItem(qint64 id, int index, bool done)
{
    // The caller passes the wanted state, not a flip. An index outside the stored checklist, as
    // after the list was shortened, also ends in MovedOnError.
    changeOne(id, false, [index, done](ServisTalebi& talep) {
        // An item someone else turned the same way meanwhile: a flip would undo their tick.
        if (index < 0 || index >= talep.checklist.size() || talep.checklist[index].done == done) {
            return false;
        }
        talep.checklist[index] = talep.checklist[index].copyWith(done);
        return true;
    });
}

void ServisTalebiWrites::setMemnuniyet(qint64 id, int score)
{
    // Closed requests must be admitted, since only a completed one, which counts as closed, can
    // take a score; a cancelled or open one is refused as moved on.
    changeOne(id, true, [score](ServisTalebi& talep) {
        if (talep.durum != ServisDurumu::tamamlandi) {
            return false;
        }
        // Giving the same score again clears it: with 4 stored, 4 leaves none and 5 stores 5. The
        // range of the score is not checked here.
        if (talep.memnuniyetPuani == score) {
            talep.memnuniyetPuani.reset();
        } else {
            talep.memnuniyetPuani = score;
        }
        return true;
    });
}

void ServisTalebiWrites::addPhoto(qint64 id, const QString& path)
{
    // Only the path is recorded, appended to the list as stored now, so photos added elsewhere
    // meanwhile are kept.
    changeOne(id, false, [&path](ServisTalebi& talep) {
        talep.photos.append(path);
        return true;
    });
}

ServisParcaKullanimi ServisTalebiWrites::addPart(const ServisParcaKullanimi& part)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const DataChangeHub::Scope scope(helper.changes());
    SqlTransaction transaction(helper.database());
    // Called for its checks alone; sharing the transaction with the insert ties the part to a
    // request that was found open. The part's price is stored as passed, unlike in
    // ServisTalebiChanges::addPart, which reads it from the material.
    storedRequest(helper, part.servisTalebiId, false);
    const ServisParcaKullanimi stored = helper.service().insertServisParcaKullanimi(part);
    transaction.commit();
    return stored;
}

void ServisTalebiWrites::removePart(qint64 id, qint64 partId)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const DataChangeHub::Scope scope(helper.changes());
    SqlTransaction transaction(helper.database());
    storedRequest(helper, id, false);
    // A part taken off elsewhere meanwhile leaves nothing to take off here.
    const QList<ServisParcaKullanimi> parts = helper.service().getServisParcaKullanimlari(id);
    // Searching only this request's parts also refuses a part id that belongs to another request.
    if (std::none_of(parts.cbegin(), parts.cend(),
                     [partId](const ServisParcaKullanimi& part) { return part.id == partId; })) {
        throw MovedOnError();
    }
    helper.service().deleteServisParcaKullanimi(partId);
    transaction.commit();
}

void ServisTalebiWrites::removePhoto(qint64 id, const QString& path)
{
    // removeAll() yields the number removed, so a path that is already gone gives 0 and ends in
    // MovedOnError. The photo file itself is not touched here.
    changeOne(id, false, [&path](ServisTalebi& talep) { return talep.photos.removeAll(path) > 0; });
}

void ServisTalebiWrites::setSignature(qint64 id, const std::optional<QString>& path,
                                      std::optional<qint64> ts)
{
    // Path and time are replaced together, so passing none for both clears the signature.
    changeOne(id, false, [&](ServisTalebi& talep) {
        talep.imzaPath = path;
        talep.imzaTs = ts;
        return true;
    });
}

int ServisTalebiWrites::assignTeknisyen(const QList<qint64>& ids, qint64 teknisyenId)
{
    return changeEach(ids, [teknisyenId](ServisTalebi& talep) {
        // A closed request or one with an open quote is skipped without an error, so the result
        // can be smaller than the number of ids.
        if (ServisTalebiChanges::isClosed(talep) || awaitsQuoteAnswer(talep)) {
            return false;
        }
        talep.teknisyenId = teknisyenId;
        // Only a waiting request moves on to atandi; one already in progress gets the new
        // technician and keeps its state.
        if (talep.durum == ServisDurumu::beklemede) {
            talep.durum = ServisDurumu::atandi;
        }
        return true;
    });
}

int ServisTalebiWrites::changeOncelik(const QList<qint64>& ids, ServisOnceligi oncelik)
{
    // No state is tested, so closed requests change too, and one that already has this priority
    // still counts.
    return changeEach(ids, [oncelik](ServisTalebi& talep) {
        talep.oncelik = oncelik;
        return true;
    });
}

ServisTalebi ServisTalebiWrites::saveEdited(const ServisTalebi& loaded, const ServisTalebi& edited)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const DataChangeHub::Scope scope(helper.changes());
    SqlTransaction transaction(helper.database());
    // A request that was never stored has no id and is refused just like a deleted one.
    std::optional<ServisTalebi> stored =
        loaded.id ? helper.service().getServisTalebi(*loaded.id) : std::nullopt;
    if (!stored) {
        throw RecordGoneError(kGoneText);
    }
    // Only the fields listed here can come from the form. The others, such as state, photos and
    // signature, keep their stored values even if `edited` holds older ones.
    takeIfChanged(&ServisTalebi::customerId, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::ekipmanId, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::cihazAciklama, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::sikayet, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::oncelik, loaded, edited, *stored);
    // The checklist is compared as one field: a single edited item makes the whole edited list
    // replace the stored one.
    takeIfChanged(&ServisTalebi::checklist, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::etiketler, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::teknisyenId, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::planlanmaTs, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::note, loaded, edited, *stored);
    helper.service().updateServisTalebi(*stored);
    transaction.commit();
    // The caller gets the merged request, which can differ from `edited` where others changed
    // fields meanwhile.
    return *stored;
}
