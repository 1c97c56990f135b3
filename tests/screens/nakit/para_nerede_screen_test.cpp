/*
 * Exercises the cash overview page against a seeded test database: the figures it shows, how its
 * tiles wrap, the empty state and what happens when a read fails. fillFirm() must run before
 * open(), because the page reads the database as it loads and the expected strings are worked out
 * from those rows. The failure test breaks and restores a table under a live page, so its steps
 * depend on one another and on their order.
 */
#include <QCoroTask>
#include <QToolButton>

#include <gtest/gtest.h>

#include "operations/cash_analytics_operations.h"
#include "screens/nakit/nakit_screen_fixture.h"
#include "screens/nakit/para_nerede_screen.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

namespace {

class ParaNeredeScreenTest : public NakitScreenFixture {
protected:
    // A firm with money in both kinds of book, accounts both ways, papers and dated debts.
    void fillFirm()
    {
        book(QStringLiteral("Merkez Kasa"), false, 2000);
        book(QStringLiteral("Ziraat"), true, 3000);
        const qint64 customer =
            personWith(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
        const qint64 supplier =
            personWith(QStringLiteral("Bora Yapı"), QStringLiteral("tedarikci"));
        debt(customer, 500, now() + 3 * kDayMs);
        debt(customer, 1000, now() + 10 * kDayMs);
        debt(supplier, 4000, now() + 20 * kDayMs);
        // The two papers that count cross kind and direction: a received senet and a given cek.
        // The tiles therefore have to add up by direction, not by kind. The bounced 9999 must stay
        // out, which leaves ₺750,00 for the received tile.
        paper(CekSenetYon::alinan, CekSenetTuru::senet, 750, now() + 60 * kDayMs);
        paper(CekSenetYon::verilen, CekSenetTuru::cek, 1250.25, now() + 5 * kDayMs);
        paper(CekSenetYon::alinan, CekSenetTuru::cek, 9999, now() + 5 * kDayMs,
              CekSenetDurumu::karsiliksiz);
    }
};

TEST_F(ParaNeredeScreenTest, TheSnapshotReadsInEveryPartOfThePage)
{
    fillFirm();
    auto* screen = open<ParaNeredeScreen>();
    // Debts drive the dated figures. Within 7 days only the customer's 500 falls due, so the
    // inflow is 500 and the outflow 0; the 1250.25 paper due in 5 days is not counted there. The
    // 30-day estimate is 5000 + 500 + 1000 - 4000 = 2500, again without papers.
    const QStringList expected[] = {
        {"paraNeredeAvailable", "₺5.000,00"},
        {"paraNeredeSplit", "Kasa ₺2.000,00 · Banka ₺3.000,00"},
        {"paraNeredeTile_alacakAmount", "₺1.500,00"},
        {"paraNeredeTile_borcAmount", "₺4.000,00"},
        {"paraNeredeTile_cekAlinanAmount", "₺750,00"},
        {"paraNeredeTile_senetVerilenAmount", "₺1.250,25"},
        {"paraNeredeInflow", "+₺500,00"},
        {"paraNeredeOutflow", "-₺0,00"},
        {"paraNeredeEstimate", "₺2.500,00"},
    };
    for (const QStringList& row : expected) {
        EXPECT_EQ(textOf(screen, row[0].toLatin1().constData()), row[1]) << row[0].toStdString();
    }
    const QStringList texts = labelTexts(screen);
    for (const char* text :
         {"Bugünkü kullanılabilir para", "Alacak", "Borç", "Bekleyen Çek (Alınan)",
          "Bekleyen Senet (Verilen)", "Önümüzdeki 7 gün", "Beklenen Tahsilat", "Beklenen Ödeme",
          "30 günlük vade takvimine göre nakit",
          "Sisteme girilen, vade tarihi belli cari hareketlere dayanır — planlanmamış gider/gelir "
          "dahil değildir."}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    keepPicture("paranerede_full.png");
}

// The four tiles keep their minimum width and wrap onto more lines as the window narrows; the
// page scrolls rather than cutting them off.
TEST_F(ParaNeredeScreenTest, TheTilesWrapAndNeverGetNarrowerThanTheirMinimum)
{
    fillFirm();
    auto* screen = open<ParaNeredeScreen>();
    const char* names[] = {"paraNeredeTile_alacak", "paraNeredeTile_borc",
                           "paraNeredeTile_cekAlinan", "paraNeredeTile_senetVerilen"};
    // Counts rows as the number of distinct top edges among the tiles, so 1 means all four stand
    // side by side. Events are processed after resizing because the layout has to settle before
    // geometry is read.
    const auto rowsAt = [&](int width) {
        window.resize(width, 720);
        stack->resize(width, 720);
        QCoreApplication::processEvents();
        QSet<int> tops;
        for (const char* name : names) {
            QWidget* tile = findIn<QWidget>(screen, name);
            EXPECT_GE(tile->width(), ParaNeredeScreen::kTileMinimumWidth) << name;
            // Tile geometry is relative to its parent, so it is mapped to the page before tops and
            // right edges are compared.
            const QRect inPage(tile->mapTo(screen, QPoint(0, 0)), tile->size());
            EXPECT_LE(inPage.right(), screen->width()) << name << " at " << width;
            tops.insert(inPage.top());
        }
        return tops.size();
    };
    EXPECT_EQ(rowsAt(1280), 1);
    EXPECT_GE(rowsAt(420), 2);
    keepPicture("paranerede_narrow.png");
}

TEST_F(ParaNeredeScreenTest, AnEmptyFirmReadsZeroEverywhere)
{
    auto* screen = open<ParaNeredeScreen>();
    EXPECT_EQ(textOf(screen, "paraNeredeAvailable"), QStringLiteral("₺0,00"));
    EXPECT_EQ(textOf(screen, "paraNeredeSplit"), QStringLiteral("Kasa ₺0,00 · Banka ₺0,00"));
    EXPECT_EQ(textOf(screen, "paraNeredeInflow"), QStringLiteral("+₺0,00"));
    EXPECT_EQ(textOf(screen, "paraNeredeOutflow"), QStringLiteral("-₺0,00"));
    EXPECT_EQ(textOf(screen, "paraNeredeEstimate"), QStringLiteral("₺0,00"));
    keepPicture("paranerede_empty.png");
}

TEST_F(ParaNeredeScreenTest, AFailedReadShowsItsSentenceAndAFailedRefreshKeepsTheFigures)
{
    fillFirm();
    auto* screen = open<ParaNeredeScreen>();
    db().database().executeScript(QStringLiteral("ALTER TABLE cek_senet RENAME TO cek_senet_kept"));
    // Runs the same read directly to learn the sentence its failure produces, so the test does not
    // hard-code database wording.
    const QString sentence = QCoro::waitFor([]() -> QCoro::Task<QString> {
        try {
            co_await CashAnalyticsOperations::paraNerede();
        } catch (...) {
            co_return friendlyError(std::current_exception());
        }
        co_return QString();
    }());
    // An empty sentence would mean the read succeeded without the table, and the comparisons below
    // would prove nothing.
    ASSERT_FALSE(sentence.isEmpty());
    pressRefresh(screen);
    EXPECT_EQ(snack(), sentence);
    EXPECT_EQ(textOf(screen, "paraNeredeAvailable"), QStringLiteral("₺5.000,00"));
    EXPECT_TRUE(findIn<QWidget>(screen, "paraNeredeHero")->isVisible());
    // The first page already had figures to keep. It is closed, and its snack dismissed, so that
    // the next page meets the failure on its very first load and has nothing to fall back on.
    ASSERT_NE(SnackBar::current(stack), nullptr);
    SnackBar::current(stack)->dismiss();
    stack->pop();

    auto* failed = open<ParaNeredeScreen>();
    EXPECT_FALSE(spinnerShown(failed));
    auto* error = findIn<QWidget>(failed, "paraNeredeError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(labelTexts(error).contains(sentence));
    EXPECT_FALSE(findIn<QWidget>(failed, "paraNeredeHero")->isVisible());
    keepPicture("paranerede_error.png");

    // Once the table is back, "Yenile" brings the page.
    db().database().executeScript(QStringLiteral("ALTER TABLE cek_senet_kept RENAME TO cek_senet"));
    // The spy is attached before the click, so a load that finishes during the click is still
    // counted; wait() alone would look for a further signal and time out.
    QSignalSpy loaded(failed, &CashViewPage::loaded);
    findIn<QToolButton>(failed, "paraNeredeRefresh")->click();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait());
    EXPECT_TRUE(findIn<QWidget>(failed, "paraNeredeHero")->isVisible());
    EXPECT_TRUE(failed->errorText().isEmpty());
    EXPECT_EQ(textOf(failed, "paraNeredeAvailable"), QStringLiteral("₺5.000,00"));
}

}  // namespace
