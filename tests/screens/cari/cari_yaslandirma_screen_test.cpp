/*
 * Checks the report of overdue debts against stored movements: each test writes persons and
 * movements to the database, opens the screen through openReport(), then reads cells from the
 * model or clicks in the table. The data has to be stored before openReport(), whose load supplies
 * the rows; a movement added later is picked up through a refresh. In these tests the larger total
 * comes first and a totals row closes the table.
 */
#include <QFont>
#include <QHeaderView>
#include <QSignalSpy>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include "screens/cari/cari_aging_model.h"
#include "screens/cari/cari_colors.h"
#include "screens/cari/cari_list_fixture.h"
#include "screens/cari/cari_screen.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "widgets/empty_state.h"
#include "support/db_probe.h"

namespace {

class CariYaslandirmaScreenTest : public CariListFixture {
protected:
    // Returns once the screen has stopped loading, so callers can read the model at once. The wait
    // is checked with EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    CariYaslandirmaScreen* openReport()
    {
        QCoro::waitFor(state->load());
        auto* screen = new CariYaslandirmaScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Reads the display role, so amounts are compared as formatted text.
    static QStringList rowTexts(const CariAgingModel* model, int row)
    {
        QStringList texts;
        for (int column = 0; column < model->columnCount(); ++column) {
            texts.append(model->index(row, column).data().toString());
        }
        return texts;
    }
};

TEST_F(CariYaslandirmaScreenTest, BucketsTotalsAndTheRedNinetyPlusColumn)
{
    // The last two arguments are the amount and the days late: 40 at 35 days falls in the second
    // bucket, 10 at 100 days in the last.
    overdue(person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")), 40, 35);
    overdue(person(QStringLiteral("Bora Ltd"), QStringLiteral("tedarikci")), 10, 100);
    CariYaslandirmaScreen* screen = openReport();
    const CariAgingModel* model = screen->model();

    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(rowTexts(model, 0), (QStringList{"Nur Ticaret", "—", "₺40,00", "—", "—", "₺40,00"}));
    EXPECT_EQ(rowTexts(model, 1), (QStringList{"Bora Ltd", "—", "—", "—", "₺10,00", "₺10,00"}));
    // The totals row writes ₺0,00 where a person's row writes a dash.
    EXPECT_EQ(rowTexts(model, 2),
              (QStringList{"TOPLAM", "₺0,00", "₺40,00", "₺0,00", "₺10,00", "₺50,00"}));
    const QModelIndex late = model->index(1, CariAgingModel::Over90);
    EXPECT_EQ(late.data(Qt::ForegroundRole).value<QColor>(), CariColors::kOverdue);
    EXPECT_TRUE(late.data(Qt::FontRole).value<QFont>().bold());
    // An empty cell of the same column has no font, so the bold belongs to the amount and not to
    // the column.
    EXPECT_FALSE(model->index(0, CariAgingModel::Over90).data(Qt::FontRole).isValid());
    EXPECT_TRUE(model->index(2, CariAgingModel::Name).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(model->index(2, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(screen->table()->isVisible());
    // Never narrower than 640: the columns together are wider.
    EXPECT_GE(screen->table()->horizontalHeader()->length(),
              CariYaslandirmaScreen::kMinimumTableWidth);
    EXPECT_TRUE(findIn<QToolButton>(screen, "agingRefresh")->isEnabled());
}

TEST_F(CariYaslandirmaScreenTest, SettledDebtsShowTheEmptyState)
{
    const Employee nur = person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    overdue(nur, 40, 35);
    // The payment equals the debt, 40 - 40 = 0, so no row is left although the debt's due date has
    // passed.
    move(nur, CariHareketTuru::odeme, 40);
    CariYaslandirmaScreen* screen = openReport();
    auto* empty = findIn<EmptyState>(screen, "agingEmpty");
    EXPECT_TRUE(empty->isVisible());
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Gecikmiş borç yok")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Vadesi geçmiş hiçbir cari hareket bulunamadı.")));
}

TEST_F(CariYaslandirmaScreenTest, ARowOpensAHeldPersonsAccountAndNothingElse)
{
    const Employee nur = person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    overdue(nur, 40, 35);
    // Movements of a person id no stored person has.
    CariHareket stray(9999, CariHareketTuru::borc, 70, QString());
    stray.dueDate = QDateTime::currentMSecsSinceEpoch() - 3 * kDayMs;
    // Person 9999 exists just while the movement is inserted; the movement outlives the person and
    // is listed as "Bilinmeyen".
    DbProbe::addRows(QStringLiteral("employees"), {9999});
    db().cari().insertCariHareket(stray);
    DbProbe::removeRows(QStringLiteral("employees"), {9999});
    CariYaslandirmaScreen* screen = openReport();
    ASSERT_EQ(rowTexts(screen->model(), 0).first(), QStringLiteral("Bilinmeyen"));

    auto* table = screen->table();
    auto click = [table](int row) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 0)).center());
    };
    // With 70 against 40 the unknown person is row 0, Nur Ticaret row 1 and the totals row 2. The
    // rows that must do nothing are clicked first, since opening a page changes the top of the
    // stack.
    click(0);
    EXPECT_EQ(stack->top(), screen);
    click(2);
    EXPECT_EQ(stack->top(), screen);
    click(1);
    auto* page = qobject_cast<CariScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
}

TEST_F(CariYaslandirmaScreenTest, RefreshKeepsTheTableUntilTheNewRowsArrive)
{
    const Employee nur = person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    overdue(nur, 40, 35);
    CariYaslandirmaScreen* screen = openReport();
    overdue(nur, 5, 2);
    QSignalSpy loaded(screen, &CariYaslandirmaScreen::loaded);
    findIn<QToolButton>(screen, "agingRefresh")->click();
    EXPECT_TRUE(screen->table()->isVisible());
    // The count is looked at first because wait() accepts just a new emission and would time out
    // if the signal had already come.
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait());
    EXPECT_EQ(rowTexts(screen->model(), 0),
              (QStringList{"Nur Ticaret", "₺5,00", "₺40,00", "—", "—", "₺45,00"}));
}

}  // namespace
