#include "services/servis_talebi_changes.h"

#include "db/database_helper.h"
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
    const QString path = StorageService::saveServisFoto(bytes, extension);
    talep.photos.append(path);
    try {
        DatabaseHelper::instance().service().updateServisTalebi(talep);
    } catch (...) {
        StorageService::deleteFile(path);
        throw;
    }
}
