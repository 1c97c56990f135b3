#pragma once

#include <QList>

#include <QCoroTask>

#include "models/project.h"
#include "models/sozlesme.h"

// The firm's contracts, always in this machine's database, on a client too. The counterparty
// is a person, which a client shows from the office: there a contract never takes one, and a
// stored one stays as it is.
class SozlesmeOperations {
public:
    static inline const QString kTable = QStringLiteral("sozlesmeler");
    // The counterparty choice and name ("İlgili Cari").
    static inline const QString kCounterparty = QStringLiteral("sozlesme.cari");

    // Every contract, latest start first; read off the window's thread.
    static QCoro::Task<QList<Sozlesme>> sozlesmeler();
    // This machine's projects, by status, then name: the editor's choice.
    static QCoro::Task<QList<Project>> projects();

    // Stores a new contract (no id) or rewrites a stored one, which keeps its linked document;
    // yields it as stored. A contract deleted meanwhile is a failure, not a quiet success.
    static QCoro::Task<Sozlesme> save(Sozlesme sozlesme);
    static QCoro::Task<> deleteSozlesme(qint64 id);
};
