#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "models/cari_mutabakat.h"
#include "models/employee.h"
#include "models/hakedis.h"
#include "models/poz_kalemi.h"
#include "models/project.h"
#include "models/teklif.h"

// One piece of advice for the dashboard; `target` is the list its button opens ("teklif",
// "proje" or "cari").
struct Suggestion {
    QString title;
    QString hint;
    QString target;

    bool operator==(const Suggestion& other) const = default;
};

// Picks at most one piece of advice from this machine's quotes, projects, progress payments
// and current accounts: the first of four rules that fires. Nothing is stored.
class SuggestionService {
public:
    static constexpr qint64 kDayMs = 86400000;
    static constexpr qint64 kProjectAgeDays = 30;
    static constexpr qint64 kReconcileAgeDays = 90;
    static constexpr qint64 kQuoteWaitDays = 14;
    static constexpr double kBalanceEpsilon = 0.01;

    struct Inputs {
        // Debts less payments, by person id.
        QMap<qint64, double> balances;
        QMap<qint64, QString> names;
        QMap<qint64, QString> roles;
        QMap<qint64, QList<Hakedis>> hakedisler;
        QMap<qint64, QList<PozKalemi>> pozlar;
        // Newest first within each person.
        QMap<qint64, QList<CariMutabakat>> mutabakatlar;
        // In the database's order: by status, then name.
        QList<Project> projects;
        QList<Teklif> teklifler;
    };

    // Reads the local database one query after the other; database errors pass on. `persons`,
    // when given, are this machine's persons already read: they are not read again. The moment
    // is the caller's, so that it may run off the UI thread.
    static std::optional<Suggestion> load(qint64 nowMs,
                                          std::optional<QList<Employee>> persons = std::nullopt);
    static std::optional<Suggestion> evaluate(const Inputs& in, qint64 nowMs);
};
