// Pages whose first read fails show the reason where the spinner was, never an endless spinner
// nor an empty state that would say there is nothing.
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/app_user.h"
#include "models/cash_entry.h"
#include "models/receipt.h"
#include "models/satis.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/receipts_view.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/personal_docs/timeline_screen.h"
#include "screens/satis/satis_history_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/settings/server_users_screen.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "utils/friendly_error.h"
#include "widgets/busy_spinner.h"

namespace {

// One page under test: how to store a row and make the page, which table to take away, and which
// widgets to look for afterwards. The texts are plain pointers to string literals, so the table of
// cases can be static; they become QString where they are used.
struct FirstReadCase {
    const char* label;
    // Renamed away once the stored rows are written, so that the page's read fails.
    const char* table;
    // Object name of the widget that carries the reason. It is searched for from the page down and
    // converted with fromLatin1, so it must stay plain ASCII, as must the table and the empty
    // state's name.
    const char* failureName;
    // The expected heading, held as UTF-8 and converted with fromUtf8, since it contains Turkish
    // letters that fromLatin1 would garble.
    const char* title;
    // The page's empty state, which must not show for a read that failed.
    const char* emptyName;
    // Writes a row the page would list, and makes the page.
    std::function<QWidget*(AppState&, DatabaseHelper&)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FirstReadCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const FirstReadCase& c, std::ostream* out)
{
    *out << c.label;
}

// Stores a person with one document and returns the person as inserted. The id filled in by the
// insert ties the document to them, so the person has to be stored first.
Employee storedPerson(DatabaseHelper& db)
{
    const Employee person = db.persons().insertEmployee(
        Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    db.documents().insertDocument(DocumentRecord(
        QStringLiteral("Ehliyet"), QStringLiteral("/yok.pdf"), QStringLiteral("Belirsiz"),
        QStringLiteral("x.pdf"), QString(), 1, std::nullopt, std::nullopt, person.id));
    return person;
}

// Each `open` runs while its table is still in place, because it has to write to it. The label
// also ends the test's name and names the picture, so it must be unique and made of letters,
// digits or underscores.
const FirstReadCase kCases[] = {
    {"timeline", "documents", "timelineError", "Belgeler okunamadı", "timelineEmpty",
     [](AppState& state, DatabaseHelper& db) -> QWidget* {
         return new TimelineScreen(state, storedPerson(db));
     }},
    {"personFolder", "documents", "employeeDocsError", "Belgeler okunamadı", "docsEmpty",
     [](AppState& state, DatabaseHelper& db) -> QWidget* {
         return new EmployeeDocsScreen(state, storedPerson(db));
     }},
    {"salesHistory", "satislar", "salesError", "Erişilemedi", "salesEmpty",
     [](AppState&, DatabaseHelper& db) -> QWidget* {
         Satis sale;
         sale.cashBookId = storedCashBook(QStringLiteral("Merkez")).id;
         sale.ts = 1709280000000;
         sale.totalAmount = 50;
         db.trade().insertSatis(sale, {});
         return new SatisHistoryScreen;
     }},
    {"serverUsers", "app_users", "usersError", "Erişilemedi", "usersEmpty",
     [](AppState&, DatabaseHelper& db) -> QWidget* {
         db.activity().insertUser(
             AppUser(QStringLiteral("ayse"),
                     AppUser::hashPinSecure(QStringLiteral("ayse"), QStringLiteral("1234"))));
         return new ServerUsersScreen;
     }},
    {"quoteLines", "teklif_kalemleri", "kalemlerError", "Erişilemedi", "kalemlerEmpty",
     [](AppState&, DatabaseHelper& db) -> QWidget* {
         // The rows are stored from the outside in: the quote needs the customer's id and the line
         // needs the quote's. Only the table of lines is renamed later, so the customer and the
         // quote stay readable and the failure is that of the lines.
         const qint64 customer = *db.persons()
                                      .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"),
                                                               QStringLiteral("musteri")))
                                      .id;
         const Teklif quote = db.trade().insertTeklif(Teklif(customer, 250, 1709280000000));
         db.trade().insertTeklifKalemi(
             TeklifKalemi(*quote.id, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 2.5, 100));
         return new TeklifKalemleriScreen(*quote.id);
     }},
    {"cashBooks", "cash_books", "cashBooksError", "Erişilemedi", "cashBooksEmpty",
     [](AppState& state, DatabaseHelper&) -> QWidget* {
         // The book is itself the row this page would list, so the returned record is not needed.
         storedCashBook(QStringLiteral("Merkez"));
         return new CashBooksScreen(state);
     }},
    {"cashLedger", "cash_entries", "ledgerError", "Erişilemedi", "cashEmpty",
     [](AppState& state, DatabaseHelper& db) -> QWidget* {
         const CashBook book = storedCashBook(QStringLiteral("Merkez"));
         // The entry is what disappears with its table; the book it belongs to stays stored and is
         // handed to the page.
         db.cash().insertCash(CashEntry(*book.id, 100, true, QStringLiteral("Açılış")));
         return new CashScreen(state, book);
     }},
    {"receipts", "receipts", "receiptsError", "Erişilemedi", "receiptsEmpty",
     [](AppState&, DatabaseHelper& db) -> QWidget* {
         const CashBook book = storedCashBook(QStringLiteral("Merkez"));
         db.cash().insertReceipt(Receipt(*book.id, QStringLiteral("/yok.jpg")));
         // The view reads once its tab shows; alone, once in place.
         auto* view = new ReceiptsView(book);
         // A zero timer waits for the event loop, so the load starts after `open` has returned and
         // leaves room for the rename. With the view as context object, the call is dropped if the
         // view is destroyed first.
         QTimer::singleShot(0, view, [view] { view->load(); });
         return view;
     }},
};

class FailedFirstRead : public AppStatePageFixture,
                        public ::testing::WithParamInterface<FirstReadCase> {
protected:
    // Gives the table its own name back before the base class tears down. The flag covers a test
    // that stopped before the rename, when there is no table called `gone` to rename.
    void TearDown() override
    {
        if (m_renamed) {
            db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO %1")
                                        .arg(QString::fromLatin1(GetParam().table)));
        }
        AppStatePageFixture::TearDown();
    }

    // For the timeline case this turns `documents` into `gone`, and a later SELECT on `documents`
    // fails with "no such table". The spare name is fixed, so it can hold one table at a time:
    // call this once per test.
    void renameAway()
    {
        db().database().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone")
                                    .arg(QString::fromLatin1(GetParam().table)));
        // Set after the statement, so that one that throws leaves the flag false and TearDown does
        // not try to undo it.
        m_renamed = true;
    }

private:
    bool m_renamed = false;
};

// The order matters: the row is written while the table exists, the table goes, and then the page
// is shown. With a row stored, an empty state would be plainly untrue.
TEST_P(FailedFirstRead, TheReasonTakesTheSpinnersPlace)
{
    const FirstReadCase& c = GetParam();
    // Runs to its end while the table is still there, so this load is not what fails.
    QCoro::waitFor(state->load());
    QWidget* page = c.open(*state, db());
    renameAway();
    push(page);
    QWidget* failure = nullptr;
    // The lookup is repeated on each try, since the widget may be made only when the read fails.
    // isVisible also needs every ancestor to be shown, which is why the page is pushed first.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        failure = page->findChild<QWidget*>(QString::fromLatin1(c.failureName));
        return failure && failure->isVisible();
    }));
    keepPicture((std::string("failed_read_") + c.label + ".png").c_str());
    // A spinner may still exist, as long as it is hidden.
    for (const BusySpinner* spinner : page->findChildren<BusySpinner*>()) {
        EXPECT_FALSE(spinner->isVisible());
    }
    // The empty state has to exist even though it is hidden: a wrong name stops the test here
    // instead of dereferencing null on the next check.
    auto* empty = page->findChild<QWidget*>(QString::fromLatin1(c.emptyName));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isVisible());
    // Searched from the failure widget and not from the page, so labels of the same name elsewhere
    // on the page are not taken for these.
    const QLabel* title = findIn<QLabel>(failure, "emptyStateTitle");
    const QLabel* reason = findIn<QLabel>(failure, "emptyStateMessage");
    ASSERT_TRUE(title && reason);
    EXPECT_EQ(title->text(), QString::fromUtf8(c.title));
    // SQLite reports a missing table with the general code SQLITE_ERROR. The expected sentence is
    // built from that code, so the test does not repeat its wording.
    EXPECT_EQ(reason->text(), databaseErrorSentence(SQLITE_ERROR));
}

// Names each case by its label, as in
// Pages/FailedFirstRead.TheReasonTakesTheSpinnersPlace/timeline, where GoogleTest would otherwise
// use a bare index.
INSTANTIATE_TEST_SUITE_P(Pages, FailedFirstRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
