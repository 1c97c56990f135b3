#pragma once

#include "utils/app_error.h"

// A guarded step changed nothing because its request moved on meanwhile (another user or the
// technician changed its state first). Nothing was written; the page reads the request again
// and shows where it stands now. A server route that throws it answers 409 with its sentence;
// the technician's routes keep their own 400 texts for a closed request. A client turns either
// back into this, with the sentence its operation names for the 409.
class MovedOnError : public StateError {
public:
    static inline const QString kText =
        QStringLiteral("Bu talep siz bakarken değişti; sayfa yenilendi.");

    explicit MovedOnError(QString message = kText) : StateError(std::move(message)) {}
};
