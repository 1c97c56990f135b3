/*
 * Sets up the window for purchasing screens and gives their tests the steps they share. A test
 * first writes its suppliers and invoices through db(), then calls loadPersons() so that state
 * reads the persons, and pushes a screen built on that state. The click helpers work out a card's
 * place from the list's own layout, so the list must already show the row they are given.
 */
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/employee.h"
#include "widgets/record_tile_delegate.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"
#include "support/db_probe.h"
#include "support/modal_driver.h"

// The purchasing screens over a real AppState and database, pushed on a page stack.
class PurchasingFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // A look by eye is taken at the size a user's window has.
        const QSize size = qEnvironmentVariableIsSet("ORVANTA_SCREENSHOT_DIR") ? QSize(1280, 720)
                                                                               : QSize(640, 900);
        window.resize(size);
        stack->resize(size);
    }
    void TearDown() override
    {
        // Pending deletes are held by UndoService's static calls, not by the fixture, so one left
        // over could reach into the next test. They are cancelled while the base fixture is still
        // up.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    qint64 person(const QString& name, const QString& role = QStringLiteral("tedarikci"))
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    AlisFaturasi invoice(qint64 supplier, double amount, qint64 date, const QString& number = {},
                         std::optional<qint64> due = {})
    {
        // `date` serves as both the invoice date and createdAt; the returned invoice is the one
        // the insert gave back.
        AlisFaturasi f(supplier, amount, date);
        f.faturaNo = number;
        f.dueDate = due;
        f.createdAt = date;
        return db().trade().insertAlisFaturasi(f);
    }
    void loadPersons() { QCoro::waitFor(state->load()); }
    static int count(const QString& table) { return DbProbe::count(table); }

    // Clicks the card button `button` ("delete_outline", "edit", "delete") of the card in `row`.
    static void clickCardButton(QListView* list, int row, int button, int buttons)
    {
        // visualRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the list.
        const QRect card = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          RecordTileDelegate::buttonRect(card, button, buttons).center());
    }
    static void clickCard(QListView* list, int row)
    {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {},
            list->visualRect(list->model()->index(row, 0)).topLeft() + QPoint(40, 30));
    }
};
