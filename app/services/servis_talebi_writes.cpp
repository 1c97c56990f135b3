#include "services/servis_talebi_writes.h"

#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "utils/app_error.h"

namespace {

bool awaitsQuoteAnswer(const ServisTalebi& talep)
{
    return talep.teklifTutari && talep.onayDurumu == ServisOnayDurumu::bekliyor;
}

template <class Field>
void takeIfChanged(Field ServisTalebi::*field, const ServisTalebi& loaded,
                   const ServisTalebi& edited, ServisTalebi& stored)
{
    if (loaded.*field != edited.*field) {
        stored.*field = edited.*field;
    }
}

// Runs `change` on each stored request of `ids` in one transaction, announced once.
template <class Change>
int changeEach(const QList<qint64>& ids, Change change)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    const DataChangeHub::Scope scope(helper.changes());
    SqlTransaction transaction(helper.database());
    int changed = 0;
    for (const qint64 id : ids) {
        std::optional<ServisTalebi> stored = helper.service().getServisTalebi(id);
        if (stored && change(*stored)) {
            helper.service().updateServisTalebi(*stored);
            ++changed;
        }
    }
    transaction.commit();
    return changed;
}

}  // namespace

int ServisTalebiWrites::assignTeknisyen(const QList<qint64>& ids, qint64 teknisyenId)
{
    return changeEach(ids, [teknisyenId](ServisTalebi& talep) {
        if (talep.durum == ServisDurumu::tamamlandi || talep.durum == ServisDurumu::iptal ||
            awaitsQuoteAnswer(talep)) {
            return false;
        }
        talep.teknisyenId = teknisyenId;
        if (talep.durum == ServisDurumu::beklemede) {
            talep.durum = ServisDurumu::atandi;
        }
        return true;
    });
}

int ServisTalebiWrites::changeOncelik(const QList<qint64>& ids, ServisOnceligi oncelik)
{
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
    std::optional<ServisTalebi> stored =
        loaded.id ? helper.service().getServisTalebi(*loaded.id) : std::nullopt;
    if (!stored) {
        throw StateError(QStringLiteral("Servis talebi bulunamadı."));
    }
    takeIfChanged(&ServisTalebi::customerId, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::ekipmanId, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::cihazAciklama, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::sikayet, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::oncelik, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::checklist, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::etiketler, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::teknisyenId, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::planlanmaTs, loaded, edited, *stored);
    takeIfChanged(&ServisTalebi::note, loaded, edited, *stored);
    helper.service().updateServisTalebi(*stored);
    transaction.commit();
    return *stored;
}
