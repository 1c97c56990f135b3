/*
 * Describes each CSV export as data: how to store its records and open its screen, how to press
 * its export, and what the save dialog and the written file must then show. A parameterised test
 * takes one case, calls open with its fixture and hands the widget it gets to press, so press
 * relies on open having run. The fixture lends the cases its database, application state and page
 * stack, and its helpers push a page and wait for its read. Expected sums follow from the amounts
 * stored in open, so the two must change together.
 */
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>
#include <ostream>

#include <QCoroTask>

#include "models/document_record.h"
#include "models/project.h"
#include "models/teklif.h"
#include "models/vehicle.h"
#include "models/zimmet_kaydi.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/filo/vehicles_screen.h"
#include "screens/projects/projects_screen.h"
#include "screens/puantaj/puantaj_fixture.h"
#include "screens/puantaj/puantaj_summary_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shell/destination_pages.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "screens/zimmet/zimmet_list_screen.h"
#include "widgets/settings_row.h"
#include "widgets/worker_list_page.h"

// Declared ahead because open takes the fixture by reference, while the fixture's body comes after
// the struct.
class CsvExportFixture;

// One CSV export of the program, as a user makes it: the records behind it, the list opened
// and its export pressed. The column named `column` sums to `sum` (0 where the file has no
// figures).
struct CsvExportCase {
    // Becomes the test's name suffix and part of a picture's file name, so it must be unique among
    // the cases and hold plain ASCII letters or digits.
    const char* name;
    // Stores the records and opens the list, its first read done.
    std::function<QWidget*(CsvExportFixture&)> open;
    // Presses the export, as the user does.
    std::function<void(QWidget*)> press;
    QString title;
    // The file's name as offered begins with this and ends with ".csv".
    QString offered;
    // Compared exactly with the file's first line after the byte order mark, so a renamed or
    // reordered column fails the case.
    QString header;
    // Must equal one cell of the header letter for letter, since its position is looked up there.
    // Empty skips both the number check and the sum.
    QString column;
    // Compared within 0.001 after each cell's decimal comma is turned into a point; negative cells
    // lower it.
    double sum = 0;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// CsvExportCase. Without it a failing case is printed as raw bytes.
inline void PrintTo(const CsvExportCase& c, std::ostream* out)
{
    *out << c.name;
}

// Every screen that writes a CSV over one real database at 1280×720.
class CsvExportFixture : public PuantajFixture {
public:
    static constexpr qint64 kDayMs = 86'400'000;

    // What the cases reach of the fixture.
    using PuantajFixture::addPerson;
    using PuantajFixture::db;
    using PuantajFixture::loadState;
    using PuantajFixture::mark;
    using PuantajFixture::push;
    using PuantajFixture::state;

    void SetUp() override
    {
        PuantajFixture::SetUp();
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }

    // Returns the id from the inserted record, which the cases then use as the customer, supplier
    // or worker of other records.
    qint64 personWith(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    // Moves by calendar days from the current time. A negative count reaches forward: daysAgo(-20)
    // is twenty days from now.
    static qint64 daysAgo(int days)
    {
        return QDateTime::currentDateTime().addDays(-days).toMSecsSinceEpoch();
    }
    // Pushes `page` and waits until `ready` says its read is done.
    template <typename Page>
    Page* show(Page* page, const std::function<bool(Page*)>& ready)
    {
        push(page);
        // A timeout is recorded but does not end the function, because the ASSERT macros need a
        // void return and this one gives back the page. The wait runs the event loop, which lets
        // the read finish.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ready(page); }));
        // Delivers events still queued when ready turned true, before the export is pressed.
        QCoreApplication::processEvents();
        return page;
    }
    template <typename Page>
    Page* showList(Page* page)
    {
        // Page is spelled out because it cannot be deduced from a lambda passed as a
        // std::function; once given, the lambda converts.
        return show<Page>(page, [](Page* p) { return !p->isLoading(); });
    }

    // A failed assertion leaves click alone, not the test that called press, so the test carries
    // on and may fail again at its own wait.
    static void click(QWidget* page, const char* name)
    {
        auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// clang-format off
inline const CsvExportCase kCsvExportCases[] = {
    {"kasa",
     [](CsvExportFixture& f) -> QWidget* {
         // The tests of save places take this case by index, as kCsvExportCases[0], so it has to
         // stay first.
         const CashBook book = storedCashBook(QStringLiteral("Merkez"));
         // The amount is positive for expenses too; the income flag decides the direction.
         const auto add = [&](double amount, bool income, int days) {
             CashEntry entry(*book.id, amount, income, QStringLiteral("Satır"));
             entry.ts = CsvExportFixture::daysAgo(days);
             f.db().cash().insertCash(entry);
         };
         // 1234.56 - 200.5 + 10000 = 11034.06. Amounts above a thousand also show grouping:
         // 1.234,56 would fail the number pattern, 1234,56 passes.
         add(1234.56, true, 3);
         add(200.5, false, 2);
         add(10000, true, 1);
         return f.showList(new CashScreen(*f.state, book));
     },
     [](QWidget* page) {
         // This export is a QAction, not a button, so it is triggered directly instead of going
         // through click().
         auto* action = page->findChild<QAction*>(QStringLiteral("csvExportAction"));
         ASSERT_NE(action, nullptr);
         action->trigger();
     },
     QStringLiteral("Kasa hareketleri"), QStringLiteral("Kasa_"),
     QStringLiteral("Tarih;Saat;Tür;Kategori;Açıklama;Tutar;Bakiye"), QStringLiteral("Tutar"),
     11034.06},
    {"teklifler",
     [](CsvExportFixture& f) -> QWidget* {
         const qint64 customer = f.personWith(QStringLiteral("Nur Ticaret"),
                                              QStringLiteral("musteri"));
         f.db().trade().insertTeklif(Teklif(customer, 8710, CsvExportFixture::daysAgo(2)));
         f.db().trade().insertTeklif(Teklif(customer, 1234.5, CsvExportFixture::daysAgo(1)));
         // The load comes after the inserts, since an earlier one could not hold the records just
         // stored. waitFor runs an event loop until the coroutine ends, so the screen is built on
         // a loaded state.
         QCoro::waitFor(f.state->load());
         return f.showList(new TeklifScreen(*f.state));
     },
     [](QWidget* page) { CsvExportFixture::click(page, "teklifExportButton"); },
     QStringLiteral("Teklifler"), QStringLiteral("Orvanta_Teklifler_"),
     QStringLiteral("Müşteri;Tutar;Tarih;Durum"), QStringLiteral("Tutar"), 9944.5},
    {"cari",
     [](CsvExportFixture& f) -> QWidget* {
         const qint64 customer = f.personWith(QStringLiteral("Nur Ticaret"),
                                              QStringLiteral("musteri"));
         const qint64 supplier = f.personWith(QStringLiteral("Bora Yapı"),
                                              QStringLiteral("tedarikci"));
         // The borc entry counts up and the odeme entry down, each on its own person's row:
         // 1600.25 - 50.5 = 1549.75.
         f.db().cari().insertCariHareket(
             CariHareket(customer, CariHareketTuru::borc, 1600.25, QString()));
         f.db().cari().insertCariHareket(
             CariHareket(supplier, CariHareketTuru::odeme, 50.5, QString()));
         QCoro::waitFor(f.state->load());
         return f.showList(new CariListScreen(*f.state));
     },
     [](QWidget* page) { CsvExportFixture::click(page, "cariExportAction"); },
     QStringLiteral("Cari Hesaplar"), QStringLiteral("Orvanta_Cari_"),
     QStringLiteral("Ad;Rol;Bakiye"), QStringLiteral("Bakiye"), 1549.75},
    {"ayarlarOzet",
     [](CsvExportFixture& f) -> QWidget* {
         // The two records differ in page count alone, so 3 + 4 = 7 holds only if both reach the
         // file.
         for (const int pages : {3, 4}) {
             f.db().documents().insertDocument(DocumentRecord(
                 QStringLiteral("Kimlik"), QString(), QStringLiteral("Kimlik Kartı"),
                 QStringLiteral("kimlik.pdf"), QString(), pages, CsvExportFixture::daysAgo(5)));
         }
         QCoro::waitFor(f.state->load());
         auto* page = new SettingsScreen(*f.state);
         // Pushed without show(), so nothing is awaited after this; the state has been loaded by
         // then.
         f.push(page);
         return page;
     },
     [](QWidget* page) {
         auto* row = page->findChild<SettingsRow*>(QStringLiteral("exportCsvRow"));
         ASSERT_NE(row, nullptr);
         QTest::mouseClick(row, Qt::LeftButton);
     },
     QStringLiteral("Orvanta belge özeti"), QStringLiteral("Orvanta_Ozet_"),
     QStringLiteral("Çalışan;Belge Türü;Belge Tarihi;Geçerlilik/Son Tarih;Sayfa;Kaynak Dosya"),
     QStringLiteral("Sayfa"), 7},
    {"cekSenet",
     [](CsvExportFixture& f) -> QWidget* {
         const qint64 customer = f.personWith(QStringLiteral("Nur Ticaret"),
                                              QStringLiteral("musteri"));
         // Both are due twenty days ahead, through the negative day count, and add up to 1500.75 +
         // 250 = 1750.75.
         for (const double amount : {1500.75, 250.0}) {
             f.db().cari().insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek,
                                                   customer, amount,
                                                   CsvExportFixture::daysAgo(-20), {}, {}));
         }
         QCoro::waitFor(f.state->load());
         return f.showList(new CekSenetScreen(*f.state));
     },
     [](QWidget* page) { CsvExportFixture::click(page, "cekSenetExportButton"); },
     QStringLiteral("Çek/Senet"), QStringLiteral("Orvanta_CekSenet_"),
     QStringLiteral("Kişi;Yön;Tür;Tutar;Vade;Durum"), QStringLiteral("Tutar"), 1750.75},
    {"stok",
     [](CsvExportFixture& f) -> QWidget* {
         // The quantity is not set on the material but comes from one giris movement, so the
         // column shows a computed stock: 1234.5 + 2.25 = 1236.75.
         const auto material = [&](const QString& name, double quantity) {
             StokMalzeme made(name);
             made.unit = QStringLiteral("kg");
             // The returned record replaces the local one because the movement needs its id.
             made = f.db().stock().insertStokMalzeme(made);
             f.db().stock().insertStokHareket(StokHareket(
                 *made.id, CsvExportFixture::daysAgo(1), StokHareketTuru::giris, quantity, {}));
         };
         material(QStringLiteral("Alçı"), 1234.5);
         material(QStringLiteral("Boya"), 2.25);
         return f.showList(new StokListScreen);
     },
     [](QWidget* page) { CsvExportFixture::click(page, "stokExportButton"); },
     QStringLiteral("Stok/Malzeme"), QStringLiteral("Orvanta_Stok_"),
     QStringLiteral("Malzeme;Birim;Mevcut Miktar;Kritik Seviye"), QStringLiteral("Mevcut Miktar"),
     1236.75},
    {"zimmet",
     [](CsvExportFixture& f) -> QWidget* {
         const qint64 worker = f.personWith(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
         // Two records of the same item for the same worker: 2 + 3 = 5.
         for (const int count : {2, 3}) {
             f.db().tasks().insertZimmetKaydi(ZimmetKaydi(worker, QStringLiteral("Baret"), count,
                                                          CsvExportFixture::daysAgo(3), {}));
         }
         QCoro::waitFor(f.state->load());
         const SidebarDestination zimmet{QStringLiteral("zimmet"), QStringLiteral("Zimmet"), {},
                                         {}};
         // The cast gives null for another page type, and both the loading check and the press
         // below work on a WorkerListPage, so buildScreen must give one for this destination.
         return f.show<WorkerListPage>(
             qobject_cast<WorkerListPage*>(DestinationPages::buildScreen(zimmet, f.state.get())),
             [](WorkerListPage* p) { return !p->isLoading(); });
     },
     [](QWidget* page) {
         QAbstractButton* button = qobject_cast<WorkerListPage*>(page)->exportButton();
         ASSERT_NE(button, nullptr);
         QTest::mouseClick(button, Qt::LeftButton);
     },
     QStringLiteral("Zimmet"), QStringLiteral("Orvanta_Zimmet_"),
     QStringLiteral("Çalışan;Eşya;Adet;Durum;Veriliş Tarihi"), QStringLiteral("Adet"), 5},
    {"projeler",
     [](CsvExportFixture& f) -> QWidget* {
         // No column of this file is summed, so column stays empty and the test checks the header
         // without reading the rows.
         f.db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
         QCoro::waitFor(f.state->load());
         return f.showList(new ProjectsScreen(*f.state));
     },
     [](QWidget* page) { CsvExportFixture::click(page, "projectExportButton"); },
     QStringLiteral("Projeler"), QStringLiteral("Orvanta_Projeler_"),
     QStringLiteral("Proje;Müşteri;Durum"), QString(), 0},
    {"araclar",
     [](CsvExportFixture& f) -> QWidget* {
         f.db().service().insertVehicle(Vehicle(QStringLiteral("34 ABC 12")));
         return f.showList(new VehiclesScreen(*f.state));
     },
     [](QWidget* page) { CsvExportFixture::click(page, "vehicleExportButton"); },
     QStringLiteral("Araç/Makine"), QStringLiteral("Orvanta_AracFilo_"),
     QStringLiteral("Ad;Tür;Marka/Model;Sürücü;Muayene;Sigorta"), QString(), 0},
    {"puantajOzeti",
     [](CsvExportFixture& f) -> QWidget* {
         // A fixed month rather than one counted from today, because the offered name must begin
         // with Puantaj_2024_03. The marks below have to fall in the same month.
         const QDate month(2024, 3, 1);
         const Employee ali = f.addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"),
                                          1000.5);
         const Employee can = f.addPerson(QStringLiteral("Can Usta"), QStringLiteral("calisan"),
                                          800);
         // The last argument is the overtime in hours, the figure summed here: 2.5 + 1 = 3.5.
         CsvExportFixture::mark(ali, 2024, 3, 4, AttendanceStatus::tamGun, 2.5);
         CsvExportFixture::mark(can, 2024, 3, 5, AttendanceStatus::tamGun, 1);
         f.loadState();
         // This screen reports its read through loading(), not isLoading(), so showList() does not
         // fit it.
         return f.show<PuantajSummaryScreen>(new PuantajSummaryScreen(*f.state, month),
                                             [](PuantajSummaryScreen* p) { return !p->loading(); });
     },
     [](QWidget* page) { CsvExportFixture::click(page, "exportCsv"); },
     QStringLiteral("Puantaj özeti"), QStringLiteral("Puantaj_2024_03"),
     QStringLiteral("Kişi;Tam;Yarım;Gelmedi;İzinli;Raporlu;Resmi Tatil;Hafta Tatili;"
                    "Fazla Mesai (saat);Hak Edilen Yevmiye;Günlük Ücret;Yevmiye Tutarı;"
                    "Mesai Tutarı;Kazanılan;Avans;Net Ödenecek (TL)"),
     QStringLiteral("Fazla Mesai (saat)"), 3.5},
};
// clang-format on
