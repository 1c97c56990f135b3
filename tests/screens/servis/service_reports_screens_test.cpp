/*
 * Checks the two service reports, the technicians' distribution of the day and the revenue report,
 * by storing requests and comparing the rows and totals the screens show. The helpers store
 * requests, open a screen and wait until its read has ended, then flatten the model's rows into
 * strings, so that one comparison covers order and text together. Requests are stored before the
 * screen opens, except where a test checks that an open or revisited page reads again. One test
 * logs in as an office client to see both reports refuse.
 */
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "models/user_role.h"
#include "operations/client_records.h"
#include "screens/servis/gelir_satiri_model.h"
#include "screens/servis/servis_fixture.h"
#include "screens/servis/servis_karlilik_raporu_screen.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "screens/servis/teknisyen_dagilim_model.h"
#include "screens/servis/teknisyen_dagilim_screen.h"
#include "server/orvo_server.h"
#include "support/office_login.h"
#include "utils/clock.h"

namespace {

using Kind = TeknisyenDagilimModel::Kind;

class ServiceReportsScreensTest : public ServisFixture {
protected:
    void TearDown() override
    {
        // The server is a single shared instance that would outlive the test that started it, so
        // it is stopped after each test, ahead of the fixture's own teardown.
        OrvoServer::instance().stop();
        ServisFixture::TearDown();
    }

    // A picture at the desktop's size for a look when asked for: ORVANTA_REPORT_SAMPLES=<folder>.
    void desktopPicture(const char* name)
    {
        window.resize(1280, 720);
        stack->resize(1280, 720);
        // The new size only reaches the widgets once the pending events are handled, so this has
        // to come before the picture.
        QCoreApplication::processEvents();
        keepPicture(name);
    }
    static qint64 todayAt(int hour, int minute)
    {
        // Built in local time, so that the hours given here are the ones the page prints.
        return QDateTime(QDate::currentDate(), QTime(hour, minute)).toMSecsSinceEpoch();
    }
    // Stores a request for the fixture's customer and returns its id. A missing technician means
    // unassigned and a missing time means not scheduled; the tests rely on both cases being shown
    // differently.
    qint64 planned(std::optional<qint64> teknisyen, std::optional<qint64> at,
                   ServisDurumu durum = ServisDurumu::atandi, const QString& cihaz = {},
                   ServisOnceligi oncelik = ServisOnceligi::normal)
    {
        ServisTalebi t(ayse);
        t.durum = durum;
        t.teknisyenId = teknisyen;
        t.planlanmaTs = at;
        t.cihazAciklama = cihaz;
        t.oncelik = oncelik;
        return *db().service().insertServisTalebi(t).id;
    }

    TeknisyenDagilimScreen* openDistribution()
    {
        auto* screen = new TeknisyenDagilimScreen(*state);
        push(screen);
        // Loading also ends when the read fails, so this helper serves the failure test too; the
        // caller decides which state to expect.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    ServisKarlilikRaporuScreen* openRevenue()
    {
        auto* screen = new ServisKarlilikRaporuScreen;
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    // Each row as "kind|first line|second line".
    static QStringList rowsOf(const TeknisyenDagilimModel* model)
    {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            // Indexed by the number behind the row's kind, so the order of these names must follow
            // the order of the Kind values.
            static const char* kinds[] = {"amber", "amberTile", "worker", "tile"};
            rows.append(QStringLiteral("%1|%2|%3")
                            .arg(QString::fromLatin1(
                                     kinds[index.data(TeknisyenDagilimModel::KindRole).toInt()]),
                                 index.data().toString(),
                                 index.data(TeknisyenDagilimModel::SubtitleRole).toString()));
        }
        return rows;
    }
    // The failure page is shown and says the refusal.
    static bool shownReason(QWidget* failure)
    {
        // A hidden failure page counts as no reason shown, even if its label already holds the
        // text.
        if (!failure->isVisible()) {
            return false;
        }
        for (const QLabel* label : failure->findChildren<QLabel*>()) {
            if (label->text() == ClientRecords::kRefusal) {
                return true;
            }
        }
        return false;
    }
    static QStringList revenueRows(const GelirSatiriModel* model)
    {
        QStringList rows;
        for (const GelirSatiriModel::Row& row : model->rows()) {
            // An empty subtitle leaves two bars side by side, as in "Ayşe Kaya||₺300,00".
            rows.append(row.name + QLatin1Char('|') + row.subtitle + QLatin1Char('|') + row.amount);
        }
        return rows;
    }
};

TEST_F(ServiceReportsScreensTest, TheDistributionShowsTheAmberBoxThenEveryWorkersCard)
{
    // Bora gets no request and must still have a card, reading "Boşta".
    person(QStringLiteral("Boşta Bora"), QStringLiteral("calisan"));
    // Has the customer role, so neither this person nor the request "Gizli" assigned to them may
    // appear in the expected rows.
    const qint64 customerTech =
        person(QStringLiteral("Müşteri Teknisyen"), QStringLiteral("musteri"));
    planned(usta, todayAt(14, 0), ServisDurumu::atandi, QStringLiteral("Split Klima"));
    // Without a time the request still counts among the day's work. It comes after the timed ones
    // although it is urgent, and its row says so with "Saat belirtilmedi · ACİL".
    planned(usta, std::nullopt, ServisDurumu::devamEdiyor, QStringLiteral("Kombi"),
            ServisOnceligi::acil);
    // Without a device text the tile falls back to the service number. Stored after the 14:00
    // request but due at 08:30, it also shows that tiles are ordered by time.
    const qint64 noDevice = planned(usta, todayAt(8, 30));
    // Exactly 24 hours after today's 14:00, so it belongs to tomorrow: it gets no tile and is not
    // counted in "3 iş".
    planned(usta, todayAt(14, 0) + 24LL * 3600 * 1000, ServisDurumu::atandi,
            QStringLiteral("Yarın"));
    // Planned for today without a technician, which is what brings up the amber box at the top.
    planned(std::nullopt, todayAt(10, 0), ServisDurumu::beklemede, QStringLiteral("Jeneratör"));
    planned(customerTech, todayAt(9, 0), ServisDurumu::atandi, QStringLiteral("Gizli"));

    TeknisyenDagilimScreen* screen = openDistribution();
    // The number is taken from the stored record, since it is not known before the insert.
    const QString srv = db().service().getServisTalebi(noDevice)->servisNo();
    EXPECT_EQ(rowsOf(screen->model()), (QStringList{
                                           "amber|Bugüne planlı ama henüz teknisyen atanmadı:|",
                                           "amberTile|Jeneratör|Ayşe Kaya · 10:00",
                                           "worker|Boşta Bora|Boşta",
                                           "worker|Usta Ali|3 iş",
                                           "tile|" + srv + "|Ayşe Kaya · 08:30",
                                           "tile|Split Klima|Ayşe Kaya · 14:00",
                                           "tile|Kombi|Ayşe Kaya · Saat belirtilmedi · ACİL",
                                       }));
    desktopPicture("teknisyen_dagilim.png");
}

TEST_F(ServiceReportsScreensTest, ATapOpensTheRequestAndTheReturnReadsAgain)
{
    const qint64 id = planned(usta, todayAt(14, 0), ServisDurumu::atandi, QStringLiteral("Klima"));
    TeknisyenDagilimScreen* screen = openDistribution();
    auto* list = findIn<QListView>(screen, "dagilimList");
    // Row 0 is the worker's card and row 1 the request's tile; with nothing unassigned there is no
    // amber row ahead of them.
    clickRow(list, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qobject_cast<ServisTalebiDetailScreen*>(stack->top()) != nullptr; }));

    // Done meanwhile: back on the page it is gone from the card.
    ServisTalebi done = stored(id);
    done.durum = ServisDurumu::tamamlandi;
    db().service().updateServisTalebi(done);
    stack->pop();
    // Waits, because the page reads again after the return. The tile must vanish while the
    // worker's card stays and changes to "Boşta".
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rowsOf(screen->model()) == QStringList{"worker|Usta Ali|Boşta"}; }));
}

TEST_F(ServiceReportsScreensTest, WithNobodyTheDistributionSaysSo)
{
    // The fixture's technician is the only worker here. The customer does not count, so removing
    // this one leaves the page with nobody to list.
    db().persons().deleteEmployee(usta);
    TeknisyenDagilimScreen* screen = openDistribution();
    EXPECT_TRUE(findIn<QWidget>(screen, "dagilimEmpty")->isVisible());
    desktopPicture("teknisyen_dagilim_empty.png");
    EXPECT_FALSE(findIn<QListView>(screen, "dagilimList")->isVisible());
}

TEST_F(ServiceReportsScreensTest, AFailedReadShowsItsReasonInsteadOfTheSpinner)
{
    // Opened on a client behind the list's back: the reports refuse, and the pages say why.
    ASSERT_TRUE(logInToOffice(QStringLiteral("istemci"), UserRole::patron));
    TeknisyenDagilimScreen* distribution = openDistribution();
    // The helper only proves that loading ended. This checks that it ended on the failure page
    // with the refusal's own text.
    EXPECT_TRUE(shownReason(findIn<QWidget>(distribution, "dagilimError")));
    desktopPicture("teknisyen_dagilim_error.png");
    ServisKarlilikRaporuScreen* revenue = openRevenue();
    EXPECT_TRUE(shownReason(findIn<QWidget>(revenue, "gelirRaporuError")));
}

TEST_F(ServiceReportsScreensTest, TheRevenueReportSumsLabourAndGrossParts)
{
    const qint64 ikinci = person(QStringLiteral("Zeynep Usta"), QStringLiteral("calisan"));
    // Ten days back, so that the completion, at most two hours later, still lies in the past.
    const qint64 base = Clock::nowMs() - 10LL * 24 * 3600 * 1000;
    // Stores a finished request for the same customer; `duration` is the time from creation to
    // completion, from which the average in the technician's row is worked out.
    const auto billed = [&](qint64 teknisyen, double labour, qint64 duration, ServisOnceligi o) {
        ServisTalebi t(ayse);
        t.durum = ServisDurumu::tamamlandi;
        t.teknisyenId = teknisyen;
        t.iscilikUcreti = labour;
        t.olusturmaTs = base;
        t.tamamlanmaTs = base + duration;
        t.oncelik = o;
        return *db().service().insertServisTalebi(t).id;
    };
    const qint64 first = billed(usta, 500, 2LL * 3600 * 1000, ServisOnceligi::acil);
    billed(ikinci, 1000, 45LL * 60 * 1000, ServisOnceligi::normal);
    // Two parts at 100 and one at 50 make 250 of parts revenue, all of it on the first request.
    db().service().insertServisParcaKullanimi(ServisParcaKullanimi(first, 1, 2, 100));
    db().service().insertServisParcaKullanimi(ServisParcaKullanimi(first, 1, 1, 50));

    ServisKarlilikRaporuScreen* screen = openRevenue();
    // Labour 500 + 1000 and parts 250 give 1750; over two services that is 875 each.
    EXPECT_EQ(findIn<QLabel>(screen, "toplamGelir")->text(),
              QStringLiteral("TOPLAM GELİR: ₺1.750,00"));
    EXPECT_EQ(findIn<QLabel>(screen, "iscilikGeliri")->text(), QStringLiteral("₺1.500,00"));
    EXPECT_EQ(findIn<QLabel>(screen, "parcaGeliri")->text(), QStringLiteral("₺250,00"));
    EXPECT_EQ(findIn<QLabel>(screen, "servisSayisi")->text(), QStringLiteral("2"));
    EXPECT_EQ(findIn<QLabel>(screen, "ortalamaServisDegeri")->text(), QStringLiteral("₺875,00"));
    EXPECT_TRUE(findIn<QLabel>(screen, "brutNotu")->text().contains(QStringLiteral("BRÜT")));
    // The higher revenue comes first: Zeynep with 1000 of labour, then Ali with 500 of labour and
    // 250 of parts. Times under an hour are written in minutes only, "~45dk", and two hours as
    // "~2s 0dk".
    EXPECT_EQ(
        revenueRows(screen->technicianRows()),
        (QStringList{"Zeynep Usta|%100 zamanında · %0 tekrar arıza · ~45dk ortalama|₺1.000,00",
                     "Usta Ali|%100 zamanında · %0 tekrar arıza · ~2s 0dk ortalama|₺750,00"}));
    // Both requests belong to the one customer, so they add up to a single row with the full 1750.
    EXPECT_EQ(revenueRows(screen->customerRows()), (QStringList{"Ayşe Kaya||₺1.750,00"}));
    desktopPicture("servis_gelir_raporu.png");
}

TEST_F(ServiceReportsScreensTest, OnlyFieldFinishedWorkIsNoDataUntilItIsBilled)
{
    // Work finished in the field but not yet completed is left out of the report, so the page
    // starts in its empty state.
    const qint64 id = request(ServisDurumu::sahaTamamlandi);
    ServisKarlilikRaporuScreen* screen = openRevenue();
    EXPECT_TRUE(findIn<QWidget>(screen, "gelirRaporuEmpty")->isVisible());
    desktopPicture("servis_gelir_raporu_empty.png");

    ServisTalebi billed = stored(id);
    billed.durum = ServisDurumu::tamamlandi;
    billed.iscilikUcreti = 300;
    // The screen is not opened again: it has to notice the change by itself, hence the wait below.
    // Only the status makes the request count; the labour of 300 becomes its revenue.
    db().service().updateServisTalebi(billed);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return findIn<QLabel>(screen, "servisSayisi")->text() == QStringLiteral("1"); }));
    EXPECT_FALSE(findIn<QWidget>(screen, "gelirRaporuEmpty")->isVisible());
    // Without a technician: the customer's row only.
    EXPECT_FALSE(findIn<QListView>(screen, "teknisyenGelirList")->isVisible());
    EXPECT_EQ(revenueRows(screen->customerRows()), (QStringList{"Ayşe Kaya||₺300,00"}));
}

TEST_F(ServiceReportsScreensTest, TheRequestListOpensBothReports)
{
    auto* list = new ServisTalepleriScreen(*state);
    push(list);
    findIn<QToolButton>(list, "distributionButton")->click();
    // Read right after the click, so the page must be pushed within it. The cast gives null if
    // another page is on top.
    auto* distribution = qobject_cast<TeknisyenDagilimScreen*>(stack->top());
    ASSERT_NE(distribution, nullptr);
    // The first report finishes its read before it is popped, so none is left running when the
    // second one opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !distribution->isLoading(); }));
    stack->pop();
    findIn<QToolButton>(list, "revenueReportButton")->click();
    auto* revenue = qobject_cast<ServisKarlilikRaporuScreen*>(stack->top());
    ASSERT_NE(revenue, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !revenue->isLoading(); }));
    // No finished request was stored, so the report opened from the list has to settle on its
    // empty state.
    EXPECT_TRUE(findIn<QWidget>(revenue, "gelirRaporuEmpty")->isVisible());
}

}  // namespace
