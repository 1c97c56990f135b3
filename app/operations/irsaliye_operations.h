#pragma once

#include <QList>

#include <QCoroTask>

#include "models/irsaliye.h"
#include "models/project.h"

// The firm's waybills, always in this machine's database. Their persons are the ones this
// machine shows, which on a client are the office's: there the area is not offered, and a
// write is refused so that no office person id lands in this file.
class IrsaliyeOperations {
public:
    static inline const QString kArea = QStringLiteral("irsaliye");
    static inline const QString kTable = QStringLiteral("irsaliyeler");

    // Every waybill, latest date first; read off the window's thread.
    static QCoro::Task<QList<Irsaliye>> irsaliyeler();
    // This machine's projects, by status, then name: the editor's choice.
    static QCoro::Task<QList<Project>> projects();

    // Stores a new waybill (no id) or rewrites every column of a stored one; yields it with
    // its id. A waybill deleted meanwhile is a failure, not a quiet success.
    static QCoro::Task<Irsaliye> save(Irsaliye irsaliye);
    // The invoiced mark of the waybill as given, turned over and written at once; yields the
    // stored waybill.
    static QCoro::Task<Irsaliye> toggleFaturalandi(Irsaliye irsaliye);
    // The row only: a purchase invoice that links to it keeps its link.
    static QCoro::Task<> deleteIrsaliye(qint64 id);
};
