#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/onay_talebi.h"
#include "models/project.h"

// Advance, expense and leave requests and the owner's decision on them. Everything goes where
// the requests live: on a client the office machine's requests, books and projects (an office
// book id must never book an expense into one of this machine's books), else this machine's.
class ApprovalOperations {
public:
    // Who looks at the requests from here.
    struct Viewer {
        // The owner's view: this machine keeps the data, or the office login has the owner role.
        bool patron = false;
        // Whose requests are filed from here without a picker: the office login's person.
        std::optional<qint64> employeeId;
        // The owner's view under no restricted local profile: only then are cards decided.
        bool decides = false;
    };
    static Viewer viewer();

    struct Loaded {
        QList<OnayTalebi> requests;
        // Read only for a viewer who decides; the books an approved expense is paid from.
        QList<CashBook> books;
        // Empty when the office shows this login no projects.
        QList<Project> projects;
    };
    // The requests in the order the keeper gives (pending first for the owner, the person's own
    // newest first otherwise), with the books and projects offered beside them.
    static QCoro::Task<Loaded> load();

    // Files a new pending request, stamped now, without any decision field it came with; yields
    // it with its id.
    static QCoro::Task<OnayTalebi> file(OnayTalebi talep);
    // The owner's one decision on a pending request. The refusals of the keeper (no book for an
    // expense, no leave range, not the owner) reach the caller; a request decided meanwhile, here
    // or on another machine, is left as it is and fails with MovedOnError saying so
    // (OnayTalebi::kAlreadyDecided).
    static QCoro::Task<> decide(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                                std::optional<QString> redNotu);
};
