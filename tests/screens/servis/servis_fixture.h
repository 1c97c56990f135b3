/*
 * Gives the service screen tests a common start: a narrow 560 by 900 window, two stored persons
 * whose ids stay in ayse and usta, and short ways to store a request and read it back. SetUp has
 * to run first, as request() builds its request for ayse. The static helpers stand in for the
 * user's hand on dialogs, list rows and drop-downs.
 */
#pragma once

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include "models/employee.h"
#include "models/servis_talebi.h"
#include "screens/settings/app_state_page_fixture.h"
#include "support/modal_driver.h"

// Service screens on the stand-alone program's database, with people to be customers and
// technicians.
class ServisFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(560, 900);
        stack->resize(560, 900);
        ayse = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        usta = person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
        // The state reads those persons again on the reader; its change comes before a test
        // counts the changes of its own step.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->refreshing(); }));
    }

    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    // A positive createdAgoMs moves the creation time back from the one the model set, which gives
    // an older request.
    qint64 request(ServisDurumu durum = ServisDurumu::beklemede,
                   ServisOnceligi oncelik = ServisOnceligi::normal, qint64 createdAgoMs = 0)
    {
        ServisTalebi talep(ayse);
        talep.durum = durum;
        talep.oncelik = oncelik;
        talep.olusturmaTs -= createdAgoMs;
        return *db().service().insertServisTalebi(talep).id;
    }
    ServisTalebi stored(qint64 id) { return *db().service().getServisTalebi(id); }

    // Chooses the option with that text in the next ChoiceDialog.
    static ModalDriver chooser(const QString& option)
    {
        // The option is captured by value, as the driver is returned and answers after this call
        // has ended.
        return ModalDriver([option](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("choiceList"));
            const QList<QListWidgetItem*> found = list->findItems(option, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << option.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(found.first()).center());
        });
    }

    static void clickRow(QListView* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    static void choose(QComboBox* box, const QString& text)
    {
        // setCurrentIndex alone does not emit activated, which Qt keeps for a user's own choice,
        // so the signal is sent by hand.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    qint64 ayse = 0;
    qint64 usta = 0;
};
