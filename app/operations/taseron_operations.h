#pragma once

#include <QHash>
#include <QList>

#include <QCoroTask>

#include "models/taseron_calisani.h"

// The site crews of subcontractor firms, kept in this machine's database. A client machine is
// not offered the area (the firms are the office's persons), so every write is refused there.
class TaseronOperations {
public:
    static inline const QString kNameMessage = QStringLiteral("Ad soyad girin");

    // Every crew member by firm id, each firm's in storage order. One read, however many firms.
    static QCoro::Task<QHash<qint64, QList<TaseronCalisani>>> crews();
    // One firm's crew by name.
    static QCoro::Task<QList<TaseronCalisani>> crew(qint64 firmId);
    // How many of the crew lack papers.
    static int missingPapers(const QList<TaseronCalisani>& crew);

    // Stores a new member: the name trimmed (refused when empty), the job trimmed, papers
    // incomplete, no note, created now. Yields it with its id.
    static QCoro::Task<TaseronCalisani> add(TaseronCalisani member);
    // Stores the member with the papers flag turned over; yields what was stored.
    static QCoro::Task<TaseronCalisani> togglePapers(TaseronCalisani member);
    static QCoro::Task<> remove(qint64 id);
};
