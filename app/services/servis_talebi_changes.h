#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "models/servis_talebi.h"

// The changes that a technician makes to a service request away from the office desk: its
// state, its photos and its parts. The server's routes and the local repository share them, so both
// forms store the same thing.
class ServisTalebiChanges {
public:
    // The office server's refusals of a technician's change to a closed request; a client
    // reads either as the request having moved on.
    static inline const QString kClosedDurum =
        QStringLiteral("Tamamlanmış/iptal edilmiş bir talebin durumu değiştirilemez");
    static inline const QString kClosedForAdditions =
        QStringLiteral("Tamamlanmış/iptal edilmiş bir talebe eklenemez");

    // Completed or cancelled: already billed or dropped, so it takes no further change.
    static bool isClosed(const ServisTalebi& talep);
    // A technician's change of a request the office closed since the technician's list was read
    // fails with MovedOnError: a closed request is never reopened and billed a second time.
    static void requireOpen(const ServisTalebi& talep);
    // Stores the request in the new state; a note replaces the stored one, none keeps it.
    static void setDurum(ServisTalebi talep, ServisDurumu durum,
                         const std::optional<QString>& note);
    // Stores the photo file and appends its path to the request. When the request cannot be
    // saved the file is removed again, so no photo is left without its request.
    static void addPhoto(ServisTalebi talep, const QByteArray& bytes, const QString& extension);
    // Adds `miktar` of material `malzemeId` to request `id` at the material's sale price. In the
    // write's own transaction the request must still be there (else RecordGoneError) and open
    // (else MovedOnError), and the material too (else MissingRecordError): a part never names
    // a material that is gone, on this machine as on the office server.
    static void addPart(qint64 id, qint64 malzemeId, double miktar);
};
