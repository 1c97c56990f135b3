/*
 * Gives the quick-sale tests a base that seeds the database directly and drives list views and
 * line edits with simulated mouse and key events. The seeding helpers hand back stored ids or
 * books, which a test puts into its sales and later uses to read balances.
 */
#pragma once

#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QTest>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"

// The quick-sale screens on the stand-alone program's database, with materials, books and
// persons written straight to it.
class SatisFixture : public AppStatePageFixture {
protected:
    void TearDown() override
    {
        // UndoService is reached through static calls, so a deletion still waiting would outlive
        // its test; it is cancelled while the base fixture is still up.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    // A material with `onHand` taken in, and its id.
    qint64 material(const QString& name, double onHand = 0, double salePrice = 0,
                    const QString& barkod = {})
    {
        StokMalzeme m(name);
        m.unit = QStringLiteral("adet");
        m.salePrice = salePrice;
        m.barkod = barkod;
        const qint64 id = *db().stock().insertStokMalzeme(m).id;
        // Stock comes from an incoming movement, not from a field of the material; with 0 no
        // movement is written at all.
        if (onHand != 0) {
            db().stock().insertStokHareket(
                StokHareket(id, 1, StokHareketTuru::giris, onHand, QString()));
        }
        return id;
    }
    qint64 customer(const QString& name)
    {
        return *db().persons().insertEmployee(Employee(name, QStringLiteral("musteri"))).id;
    }
    CashBook book(const QString& name) { return storedCashBook(name); }
    double onHand(qint64 materialId) { return db().stock().stokBakiyeleri().value(materialId); }

    // The row of the shown list whose first column reads `text`, or an invalid index.
    static QModelIndex rowOf(QListView* list, const QString& text)
    {
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == text) {
                return model->index(row, 0);
            }
        }
        return {};
    }
    static void clickRow(QListView* list, const QString& text)
    {
        const QModelIndex index = rowOf(list, text);
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(index.isValid()) << text.toStdString();
        // visualRect() is in viewport coordinates, so a row scrolled out of sight would put the
        // click outside the viewport.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    static void retype(QLineEdit* field, const QString& text)
    {
        // With everything selected, one Backspace empties the field whatever its length.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
};
