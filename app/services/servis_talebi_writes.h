#pragma once

#include <QList>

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

// Stores the editor's fields that differ between `loaded` (as the editor opened it) and
// `edited`; every other field keeps what is stored now. Yields the row as written.
ServisTalebi saveEdited(const ServisTalebi& loaded, const ServisTalebi& edited);

}  // namespace ServisTalebiWrites
