#pragma once

#include "utils/app_error.h"

// A guarded step changed nothing because its request moved on meanwhile (another user or the
// technician changed its state first). Nothing was written; the page reads the request again
// and shows where it stands now. The office server answers 409, which its clients turn back
// into this same refusal.
class MovedOnError : public StateError {
public:
    static inline const QString kText =
        QStringLiteral("Bu talep siz bakarken değişti; sayfa yenilendi.");

    MovedOnError() : StateError(kText) {}
};
