#pragma once

#include <QTest>

#include <QCoroTask>

#include "screens/persons/employees_screen.h"
#include "screens/persons/person_filter_proxy.h"
#include "widgets/record_table_model.h"
#include "screens/settings/app_state_page_fixture.h"

// The person directory over a real AppState and database, pushed on a page stack.
class PersonsFixture : public AppStatePageFixture {
protected:
    // A role outside the four is stored straight into the file, as an older file may hold it:
    // the program's own writes refuse it.
    Employee addPerson(const QString& name, const QString& role, const QString& phone = {},
                       const QStringList& aliases = {})
    {
        Employee person(name, role);
        person.phone = phone;
        person.aliases = aliases;
        if (!Employee::roles().contains(role)) {
            person.id = db().database().insert(QStringLiteral("employees"), person.toMap());
            return person;
        }
        return db().persons().insertEmployee(person);
    }

    void open()
    {
        QCoro::waitFor(state->load());
        screen = new EmployeesScreen(*state);
        push(screen);
    }

    // Types text as keystrokes, Turkish letters included (QTest::keyClicks knows ASCII only).
    static void typeText(QWidget* field, const QString& text)
    {
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    void reload() { QCoro::waitFor(state->load()); }

    // Names in the order a Turkish reader looks them up, small letters, dotted and dotless I,
    // a decomposed "Ş" among them.
    static QStringList namesInTurkishOrder()
    {
        return {QStringLiteral("ahmet Usta"), QStringLiteral("Cem"),
                QStringLiteral("Çağlar"),     QStringLiteral("ışık"),
                QStringLiteral("Işıl"),       QStringLiteral("İsmail"),
                QStringLiteral("Ozan"),       QStringLiteral("Ömer"),
                QStringLiteral("Sinan"),      QString::fromUtf16(u"S\u0327ule"),
                QStringLiteral("Tarık"),      QStringLiteral("umut"),
                QStringLiteral("Ümit"),       QStringLiteral("Zeynep")};
    }
    // Stores them in an order of their own.
    void addNamesInTurkishOrderShuffled()
    {
        const QStringList names = namesInTurkishOrder();
        for (const int i : {13, 2, 7, 9, 12, 5, 0, 11, 1, 3, 6, 8, 4, 10}) {
            addPerson(names.at(i), QStringLiteral("calisan"));
        }
    }

    // The full names the list shows now, in order.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < screen->proxy()->rowCount(); ++row) {
            names.append(screen->proxy()->index(row, 0).data().toString());
        }
        return names;
    }

    QPointer<EmployeesScreen> screen;
};
