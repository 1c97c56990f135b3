#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "engine/equipment_marks.h"
#include "models/ekipman.h"
#include "models/employee.h"
#include "models/servis_talebi.h"

// Customer equipment with its periodic maintenance. Always this machine's database, on a
// client too: the equipment and its owners are the ones kept here.
class EquipmentOperations {
public:
    struct Board {
        // By name.
        QList<Ekipman> ekipmanlar;
        // Person id → full name, of the pieces' owners.
        QHash<qint64, QString> names;
        // Equipment id → its card's marks at the time of the read.
        QHash<qint64, EquipmentMark> marks;
    };
    struct EditorData {
        // Every person, whatever the role, by full name.
        QList<Employee> people;
        // The equipment's requests, newest first; none for a new record.
        QList<ServisTalebi> requests;
        // Request id → labour plus parts in kuruş, for the completed (billed) ones only.
        QHash<qint64, qint64> totals;

        // The sum of the stored totals.
        qint64 totalKurus() const;
    };

    static QCoro::Task<Board> board();
    static QCoro::Task<EditorData> editorData(std::optional<qint64> ekipmanId);
    // Stores a new piece (no id) or rewrites a stored one; yields it with its id.
    static QCoro::Task<Ekipman> save(Ekipman ekipman);
    // The requests that name it stay as they are.
    static QCoro::Task<> deleteEquipment(qint64 id);

    // The tables whose committed changes alter the list.
    static const QStringList& sourceTables();
};
