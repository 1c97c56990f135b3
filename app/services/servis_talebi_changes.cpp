/*
 * Applies a technician's changes through the shared database helper. setDurum() and addPhoto()
 * store the whole request as the caller passed it and leave requireOpen() to the caller, while
 * addPart() reads and checks the request itself.
 */
#include "services/servis_talebi_changes.h"

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "models/servis_parca_kullanimi.h"
#include "services/storage_service.h"
#include "utils/moved_on_error.h"

bool ServisTalebiChanges::isClosed(const ServisTalebi& talep)
{
    return talep.durum == ServisDurumu::tamamlandi || talep.durum == ServisDurumu::iptal;
}

void ServisTalebiChanges::requireOpen(const ServisTalebi& talep)
{
    if (isClosed(talep)) {
        throw MovedOnError();
    }
}

void ServisTalebiChanges::setDurum(ServisTalebi talep, ServisDurumu durum,
                                   const std::optional<QString>& note)
{
    talep.durum = durum;
    if (note) {
        talep.note = *note;
    }
    DatabaseHelper::instance().service().updateServisTalebi(talep);
}

void ServisTalebiChanges::addPhoto(ServisTalebi talep, const QByteArray& bytes,
                                   const QString& extension)
{
    // The file comes first because the record needs its path; the rethrow below hands the caller
    // the original error once the file is removed.
    const QString path = StorageService::saveServisFoto(bytes, extension);
    talep.photos.append(path);
    try {
        DatabaseHelper::instance().service().updateServisTalebi(talep);
    } catch (...) {
        StorageService::deleteFile(path);
        throw;
    }
}

void ServisTalebiChanges::addPart(qint64 id, qint64 malzemeId, double miktar)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    // Declared before `links`, so it is destroyed after it and still stands when the transaction
    // ends.
    const DataChangeHub::Scope scope(helper.changes());
    LinkedRecords links(helper.database());
    const std::optional<ServisTalebi> talep = helper.service().getServisTalebi(id);
    if (!talep) {
        throw RecordGoneError();
    }
    requireOpen(*talep);
    links.require(LinkedRecords::Kind::material, malzemeId);
    // The dereference relies on require() having thrown for a missing material just above.
    const double price = helper.stock().getStokMalzeme(malzemeId)->salePrice;
    helper.service().insertServisParcaKullanimi(ServisParcaKullanimi(id, malzemeId, miktar, price));
    links.commit();
}
