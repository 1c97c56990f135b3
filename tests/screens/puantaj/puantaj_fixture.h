/*
 * Stores the people, marks and advances that attendance tests need and reads them back, blocking
 * on each coroutine so that a test runs step by step. People go straight into the database, while
 * marks and advances go through whichever DataRepository is current. Tests add people first and
 * then call loadState().
 */
#pragma once

#include <QTest>

#include <QCoroTask>

#include "data/data_repository.h"
#include "screens/settings/app_state_page_fixture.h"

// The attendance pages over a real AppState and database, pushed on a page stack.
class PuantajFixture : public AppStatePageFixture {
protected:
    Employee addPerson(const QString& name, const QString& role = QStringLiteral("calisan"),
                       double dailyWage = 0)
    {
        Employee person(name, role);
        person.dailyWage = dailyWage;
        return db().persons().insertEmployee(person);
    }

    // The person must already be stored, because its id is dereferenced unchecked; overtime is in
    // hours.
    static void mark(const Employee& person, int year, int month, int day, AttendanceStatus status,
                     double overtime = 0)
    {
        QCoro::waitFor(DataRepository::instance()->setAttendance(AttendanceEntry(
            *person.id, AttendanceEntry::ymdOf(year, month, day), status, overtime)));
    }

    static QList<AttendanceEntry> stored(const Employee& person, const QDate& month)
    {
        return QCoro::waitFor(DataRepository::instance()->getAttendanceForEmployeeMonth(
            *person.id, month.year(), month.month()));
    }

    static QList<Advance> storedAdvances(const Employee& person, const QDate& month)
    {
        return QCoro::waitFor(DataRepository::instance()->getAdvancesForEmployeeMonth(
            *person.id, month.year(), month.month()));
    }

    void loadState() { QCoro::waitFor(state->load()); }
};
