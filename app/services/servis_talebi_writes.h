#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"

// The office's writes to service requests from the list and the editor. Each re-reads the
// stored rows inside one transaction and changes only the fields it owns, so a state, note or
// photo that a technician sent since the screen loaded survives.
namespace ServisTalebiWrites {

// Gives each request the technician; a waiting one becomes atandi. Closed requests, and ones
// whose quote still waits for the customer's answer, are skipped. Yields how many changed.
int assignTeknisyen(const QList<qint64>& ids, qint64 teknisyenId);

// Sets the priority of every request found, closed ones too. Yields how many changed.
int changeOncelik(const QList<qint64>& ids, ServisOnceligi oncelik);

// What became of a state change asked on the detail page.
enum class DurumChange {
    applied,
    // The stored request is completed or cancelled already.
    closed,
};
inline const QString kClosedText =
    QStringLiteral("Bu talep zaten tamamlanmış ya da iptal edilmiş.");

// Moves the request along the office's steps from its stored state: atandi from beklemede
// without a pending quote (the technician is set when given or missing), devamEdiyor from
// atandi, iptal from any open state. A stored state that allows no such step (the button was
// stale) fails with MovedOnError and changes nothing.
DurumChange changeDurum(qint64 id, ServisDurumu target, std::optional<qint64> teknisyenId);

// The single-field changes of the detail page, each refused with kClosedText once the stored
// request is completed or cancelled, and with MovedOnError when the stored request no longer
// takes it (an item no longer in the checklist, or no longer in the state the user saw and
// turned into `done`, a score on a request not completed, a photo no longer among its photos).
void toggleChecklistItem(qint64 id, int index, bool done);
// The same score again clears it.
void setMemnuniyet(qint64 id, int score);
void addPhoto(qint64 id, const QString& path);
// Every entry equal to `path`; the file stays.
void removePhoto(qint64 id, const QString& path);
void setSignature(qint64 id, const std::optional<QString>& path, std::optional<qint64> ts);
// A part added to or taken off request `id`: a billed invoice keeps the parts it was billed for.
// A part no longer on the request is refused with MovedOnError.
ServisParcaKullanimi addPart(const ServisParcaKullanimi& part);
void removePart(qint64 id, qint64 partId);

// Stores the editor's fields that differ between `loaded` (as the editor opened it) and
// `edited`; every other field keeps what is stored now. Yields the row as written.
ServisTalebi saveEdited(const ServisTalebi& loaded, const ServisTalebi& edited);

}  // namespace ServisTalebiWrites
