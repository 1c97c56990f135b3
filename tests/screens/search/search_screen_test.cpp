#include <QDateTime>
#include <QObject>
#include <QSemaphore>
#include <QThreadPool>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <sqlite3.h>

#include "engine/auto_tags.h"
#include "engine/category_store.h"
#include "engine/smart_search.h"
#include "operations/search_operations.h"
#include "screens/cash/cash_screen.h"
#include "screens/projects/project_screen.h"
#include "screens/search/search_screen.h"
#include "screens/stock/stok_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "support/persons_unread_start.h"
#include "utils/friendly_error.h"
#include "widgets/busy_spinner.h"
#include "widgets/record_table_model.h"

namespace {

// The searches' thread kept busy until released: a question asked meanwhile is still
// unanswered when the test looks, however fast its search would be.
class HeldPool {
public:
    HeldPool()
    {
        QThreadPool& pool = SearchOperations::searchPool();
        m_threads = pool.maxThreadCount();
        for (int i = 0; i < m_threads; ++i) {
            pool.start([this] {
                m_started.release();
                m_gate.acquire();
            });
        }
        m_started.acquire(m_threads);
    }
    ~HeldPool() { release(); }
    void release()
    {
        if (!m_released) {
            m_released = true;
            m_gate.release(m_threads);
        }
    }

private:
    int m_threads = 0;
    QSemaphore m_started;
    QSemaphore m_gate;
    bool m_released = false;
};

class SearchScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        CategoryStore::resetToBuiltIns();
        window.resize(520, 760);
        stack->resize(520, 760);
    }
    void TearDown() override
    {
        CategoryStore::resetToBuiltIns();
        AppStatePageFixture::TearDown();
    }
    void addDocument(const QString& title, const QString& type, std::optional<qint64> person,
                     int year)
    {
        DocumentRecord document(title, QStringLiteral("/yok.pdf"), type,
                                QStringLiteral("toplu.pdf"), title, 1, std::nullopt, std::nullopt,
                                person);
        document.createdAt = QDateTime(QDate(year, 3, 1), QTime(9, 0)).toMSecsSinceEpoch();
        db().documents().insertDocument(document);
    }
    void open()
    {
        QCoro::waitFor(state->load());
        screen = new SearchScreen(*state);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isLoaded() && screen->othersLoaded(); }));
    }
    void type(const QString& text)
    {
        // As typed: every change of the text searches, and the answer comes from a worker.
        screen->field()->clear();
        screen->field()->setText(text);
        waitForAnswer();
    }
    void waitForAnswer()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isSearching(); }));
    }
    QString shownResult() const { return screen->resultStack()->currentWidget()->objectName(); }
    QStringList shownTitles() const
    {
        QStringList titles;
        for (int row = 0; row < screen->documentModel()->rowCount(); ++row) {
            titles.append(screen->documentModel()->index(row, 0).data().toString());
        }
        return titles;
    }
    // The banner and titles of every answer shown from now on, as they were shown.
    QStringList& recordAnswers()
    {
        answers.clear();
        QObject::connect(screen, &SearchScreen::resultsShown, screen, [this] {
            if (screen->findChild<QWidget*>(QStringLiteral("searchHints"))->isVisible()) {
                answers.append(QStringLiteral("ipuçları"));
            } else if (screen->findChild<BusySpinner*>()->isVisible()) {
                answers.append(QStringLiteral("yükleniyor"));
            } else {
                answers.append(screen->banner()->text() + QStringLiteral(" | ") + shownResult() +
                               QStringLiteral(" | ") + shownTitles().join(QLatin1Char(',')));
            }
        });
        return answers;
    }
    void addFreeTextDocuments()
    {
        for (const auto& [title, text] :
             {std::pair{"Tutanak", "Kazan dairesi bakım raporu, Ağustos"},
              std::pair{"Kira", "Kira sözleşmesi, depo"}}) {
            DocumentRecord document(QString::fromUtf8(title), QStringLiteral("/yok.pdf"),
                                    QStringLiteral("Diğer"), QStringLiteral("toplu.pdf"),
                                    QString::fromUtf8(text), 1, std::nullopt, std::nullopt,
                                    std::nullopt);
            db().documents().insertDocument(document);
        }
    }

    SearchScreen* screen = nullptr;
    QStringList answers;
};

TEST_F(SearchScreenTest, AnswersAsTheQuestionIsTyped)
{
    const Employee selin = db().persons().insertEmployee(
        Employee(QStringLiteral("Selin Kaya"), QStringLiteral("calisan")));
    addDocument(QStringLiteral("Selin faturası"), QStringLiteral("Fatura"), selin.id, 2024);
    addDocument(QStringLiteral("Depo faturası"), QStringLiteral("Fatura"), std::nullopt, 2023);
    addDocument(QStringLiteral("Kira"), QStringLiteral("Sözleşme"), std::nullopt, 2024);
    open();
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("searchHints"))->isVisible());

    type(QStringLiteral("2024 faturaları"));
    keepPicture("search.png");
    EXPECT_EQ(screen->banner()->text(), QStringLiteral("Anladım: Fatura · 2024"));
    EXPECT_EQ(shownResult(), QStringLiteral("documentResults"));
    ASSERT_EQ(screen->documentModel()->rowCount(), 1);
    EXPECT_EQ(screen->documentModel()->index(0, 1).data().toString(),
              QStringLiteral("Selin Kaya · 1 sayfa"));

    // Punctuation alone: no banner, nothing found.
    type(QStringLiteral("?!"));
    EXPECT_FALSE(screen->banner()->isVisible());
    EXPECT_EQ(shownResult(), QStringLiteral("noResult"));

    // Nothing tracked, so the person lacks nothing.
    type(QStringLiteral("Selin eksik"));
    EXPECT_EQ(screen->banner()->text(), QStringLiteral("Anladım: Selin Kaya — eksik belgeler"));
    EXPECT_EQ(shownResult(), QStringLiteral("allPresent"));

    DocCategory contract = CategoryStore::categories().last();
    ASSERT_EQ(contract.name, QStringLiteral("Sözleşme"));
    contract.tracked = true;
    CategoryStore::addOrUpdate(contract);
    type(QStringLiteral("Selin eksik"));
    EXPECT_EQ(shownResult(), QStringLiteral("missingTypes"));

    // The clear button brings back the hints.
    screen->field()->clear();
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("searchHints"))->isVisible());
}

// Free words are looked up in the page texts through the index folded beside the window.
TEST_F(SearchScreenTest, FreeWordsAreFoundInThePageTexts)
{
    addFreeTextDocuments();
    open();
    struct Case {
        const char* question;
        QStringList titles;
    };
    const Case cases[] = {
        {"kazan dairesi", {QStringLiteral("Tutanak")}},
        {"BAKIM", {QStringLiteral("Tutanak")}},
        {"depo", {QStringLiteral("Kira")}},
        {"çatı", {}},
    };
    for (const Case& c : cases) {
        type(QString::fromUtf8(c.question));
        EXPECT_EQ(shownTitles(), c.titles) << c.question;
    }
}

// The page holds its documents without their page texts; every question is answered as
// over the whole records, and the found documents wear the tags their texts give them.
TEST_F(SearchScreenTest, AnswersAreThoseOverTheWholeRecords)
{
    const Employee selin = db().persons().insertEmployee(
        Employee(QStringLiteral("Selin Kaya"), QStringLiteral("calisan")));
    struct Document {
        const char* title;
        const char* type;
        const char* text;
        bool ofSelin;
        int year;
    };
    const Document documents[] = {
        {"Selin faturası", "Fatura", "Depo kirası ve İŞ GÜVENLİĞİ bedeli", true, 2024},
        {"Eğitim kaydı", "İSG Eğitimi", "Yüksekte çalışma sertifikası, ilk yardım", true, 2023},
        {"Kira", "Sözleşme", "", false, 2024},
        {"Muayene", "Sağlık Raporu", "periyodik muayene; KKD teslim tutanağı", false, 2022},
        {"", "Belirsiz", "Teklif ekte, risk analizi", false, 2024},
        {"Çöpteki fatura", "Fatura", "risk", false, 2024},
    };
    for (const Document& d : documents) {
        DocumentRecord record(QString::fromUtf8(d.title), QStringLiteral("/yok.pdf"),
                              QString::fromUtf8(d.type), QStringLiteral("toplu.pdf"),
                              QString::fromUtf8(d.text), 2, std::nullopt, std::nullopt,
                              d.ofSelin ? selin.id : std::nullopt);
        record.createdAt = QDateTime(QDate(d.year, 3, 1), QTime(9, 0)).toMSecsSinceEpoch();
        const DocumentRecord stored = db().documents().insertDocument(record);
        if (QByteArray(d.title).startsWith("Çöp")) {
            db().documents().moveToTrash(*stored.id);
        }
    }
    open();
    const QList<DocumentRecord> whole = db().documents().getAllDocuments();
    for (const char* question :
         {"risk", "is guvenligi", "2024 faturaları", "Selin", "Selin'in belgeleri", "muayene",
          "son eklenen belgeler", "yüksekte ÇALIŞMA", "2023", "kira", "çöpteki", "belge"}) {
        SCOPED_TRACE(question);
        const QString asked = QString::fromUtf8(question);
        type(asked);
        const SmartSearchResult expected = SmartSearch::run(asked, state->employees(), whole);
        ASSERT_TRUE(screen->smartResult().has_value());
        EXPECT_EQ(screen->smartResult()->summary, expected.summary);
        QStringList expectedTitles;
        QStringList expectedTags;
        for (const DocumentRecord& d : expected.documents) {
            expectedTitles.append(d.shownTitle());
            expectedTags.append(AutoTags::tagsFor(d).join(QLatin1Char('\n')));
        }
        QStringList shownTags;
        for (int row = 0; row < screen->documentModel()->rowCount(); ++row) {
            shownTags.append(screen->documentModel()->index(row, 2).data().toString());
            EXPECT_TRUE(screen->smartResult()->documents.at(row).textContent.isEmpty());
        }
        EXPECT_EQ(shownTitles(), expectedTitles);
        EXPECT_EQ(shownTags, expectedTags);
    }
}

// Letters typed faster than a search: only the latest question's answer is ever shown, and
// nothing else (no "no result") comes in between.
TEST_F(SearchScreenTest, TypingQuicklyShowsOnlyTheLastQuestionsAnswer)
{
    addFreeTextDocuments();
    open();
    struct Case {
        QStringList typed;
        QString answer;
    };
    const Case cases[] = {
        {{"k", "ka", "kaz", "kaza", "kazan"},
         QStringLiteral("Anladım: \"kazan\" içeren belgeler | documentResults | Tutanak")},
        // Backwards, as deleted letter by letter, and on to another word.
        {{"kaza", "kaz", "ka", "k", "d", "de", "dep"},
         QStringLiteral("Anladım: \"dep\" içeren belgeler | documentResults | Kira")},
        {{"depo", "çat", "çatı"},
         QStringLiteral("Anladım: \"çatı\" içeren belgeler | noResult | ")},
    };
    for (const Case& c : cases) {
        const std::string typed = c.typed.join(QLatin1Char(' ')).toStdString();
        QStringList& shown = recordAnswers();
        HeldPool held;
        for (const QString& text : c.typed) {
            screen->field()->setText(text);
        }
        EXPECT_TRUE(screen->isSearching()) << typed;
        EXPECT_TRUE(shown.isEmpty()) << typed;
        held.release();
        waitForAnswer();
        EXPECT_EQ(shown, QStringList{c.answer}) << typed;
        QObject::disconnect(screen, &SearchScreen::resultsShown, screen, nullptr);
    }
}

// The records a question is asked of change while it is searched: the documents arrive, a
// person is renamed. The answer shown is the latest question's, and the next one sees the
// change.
TEST_F(SearchScreenTest, ARecordChangeDuringASearch)
{
    addFreeTextDocuments();
    Employee selin = db().persons().insertEmployee(
        Employee(QStringLiteral("Selin Kaya"), QStringLiteral("calisan")));
    QCoro::waitFor(state->load());
    screen = new SearchScreen(*state);
    push(screen);
    QStringList& shown = recordAnswers();
    // Typed before the archive is read: asked again over it once it arrives.
    screen->field()->setText(QStringLiteral("kazan"));
    ASSERT_FALSE(screen->isLoaded());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen->isLoaded() && screen->othersLoaded() && !screen->isSearching(); }));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(),
              QStringLiteral("Anladım: \"kazan\" içeren belgeler | documentResults | Tutanak"));
    // Before the archive the spinner; the archive read before the other records, the same
    // answer again as they come in. Never another answer.
    for (const QString& answer : shown.first(shown.size() - 1)) {
        EXPECT_TRUE(answer == QStringLiteral("yükleniyor") || answer == shown.last())
            << answer.toStdString();
    }

    // Renamed while the question is searched: answered over the persons as they were asked.
    shown.clear();
    {
        HeldPool held;
        screen->field()->setText(QStringLiteral("Selin eksik"));
        selin.fullName = QStringLiteral("Selma Kaya");
        db().persons().updateEmployee(selin);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const std::optional<Employee> renamed = state->employeeById(selin.id);
            return renamed && renamed->fullName == QStringLiteral("Selma Kaya");
        }));
        EXPECT_TRUE(screen->isSearching());
    }
    waitForAnswer();
    EXPECT_EQ(shown,
              QStringList{QStringLiteral("Anladım: Selin Kaya — eksik belgeler | allPresent | ")});
    type(QStringLiteral("Selma eksik"));
    EXPECT_EQ(shown.last(), QStringLiteral("Anladım: Selma Kaya — eksik belgeler | allPresent | "));
}

// Cleared while a question is searched: the hints at once, and its answer never shown.
TEST_F(SearchScreenTest, ClearingTheFieldDropsTheAnswerOnItsWay)
{
    addFreeTextDocuments();
    open();
    auto* hints = screen->findChild<QWidget*>(QStringLiteral("searchHints"));
    QStringList& shown = recordAnswers();
    {
        HeldPool held;
        screen->field()->setText(QStringLiteral("kazan"));
        ASSERT_TRUE(screen->isSearching());
        screen->field()->clear();
        EXPECT_FALSE(screen->isSearching());
        EXPECT_TRUE(hints->isVisible());
        EXPECT_FALSE(screen->smartResult());
        // Asked while the dropped search has not ended: it starts once that one has.
        screen->field()->setText(QStringLiteral("depo"));
    }
    waitForAnswer();
    EXPECT_EQ(shown,
              (QStringList{
                  QStringLiteral("ipuçları"),
                  QStringLiteral("Anladım: \"depo\" içeren belgeler | documentResults | Kira")}));
    screen->field()->clear();
    EXPECT_TRUE(hints->isVisible());
    EXPECT_EQ(shown.size(), 3);
    EXPECT_FALSE(screen->smartResult());
    EXPECT_TRUE(screen->otherResults().isEmpty());
}

// A search that takes longer than a moment: the previous answer first, then the spinner,
// never an empty answer in between.
TEST_F(SearchScreenTest, ASlowSearchShowsTheSpinner)
{
    addFreeTextDocuments();
    open();
    type(QStringLiteral("kazan"));
    auto* spinner = screen->findChild<BusySpinner*>();
    QStringList& shown = recordAnswers();
    {
        HeldPool held;
        screen->field()->setText(QStringLiteral("depo"));
        EXPECT_FALSE(spinner->isVisible());
        EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Tutanak")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return spinner->isVisible(); }));
        keepPicture("search-slow.png");
        EXPECT_TRUE(shown.isEmpty());
    }
    waitForAnswer();
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(
        shown,
        QStringList{QStringLiteral("Anladım: \"depo\" içeren belgeler | documentResults | Kira")});
}

TEST_F(SearchScreenTest, OtherRecordsComeFromThisMachineAndOpenTheirPage)
{
    CashBook merkez;
    merkez.name = QStringLiteral("Merkez Kasa");
    db().cash().insertCashBook(merkez);
    db().projects().insertProject(Project(QStringLiteral("Merkez Binası"), std::nullopt));
    StokMalzeme paint;
    paint.name = QStringLiteral("Merkez boyası");
    db().stock().insertStokMalzeme(paint);
    open();
    type(QStringLiteral("merkez"));
    ASSERT_EQ(screen->otherResults().size(), 3);
    EXPECT_EQ(screen->othersTitle()->text(), QStringLiteral("Diğer Kayıtlar (3)"));
    EXPECT_EQ(screen->otherResults().at(0).subtitle, QStringLiteral("Proje · Aktif"));
    EXPECT_EQ(screen->otherResults().at(1).subtitle, QStringLiteral("Stok/Malzeme"));
    EXPECT_EQ(screen->otherResults().at(2).subtitle, QStringLiteral("Kasa"));
    screen->openOther(2);
    EXPECT_NE(qobject_cast<CashScreen*>(stack->currentWidget()), nullptr);
    stack->closePage(stack->currentWidget());
    screen->openOther(1);
    EXPECT_NE(qobject_cast<StokScreen*>(stack->currentWidget()), nullptr);
    stack->closePage(stack->currentWidget());
    screen->openOther(0);
    EXPECT_NE(qobject_cast<ProjectScreen*>(stack->currentWidget()), nullptr);
}

TEST_F(SearchScreenTest, ThePageIsDrawnBeforeItsRecordsAreReadAndShowsItsSpinnerMeanwhile)
{
    CashBook merkez;
    merkez.name = QStringLiteral("Merkez Kasa");
    db().cash().insertCashBook(merkez);
    QCoro::waitFor(state->load());
    const int readsBefore = db().reader().readCount();
    screen = new SearchScreen(*state);
    push(screen);
    // Nothing read yet on the window's thread: the documents and the other records both
    // arrive from the reader later.
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_FALSE(screen->othersLoaded());
    auto* spinner = screen->findChild<BusySpinner*>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isLoaded() && screen->othersLoaded(); }));
    EXPECT_GE(db().reader().readCount(), readsBefore + 2);
    EXPECT_FALSE(spinner->isVisible());
    type(QStringLiteral("merkez"));
    ASSERT_EQ(screen->otherResults().size(), 1);
    EXPECT_EQ(screen->otherResults().at(0).subtitle, QStringLiteral("Kasa"));
}
// An archive that cannot be read leaves no endless spinner: the reason takes the page, in
// Turkish, and the other records still answer.
TEST_F(SearchScreenTest, AnArchiveThatCannotBeReadShowsTheReasonInsteadOfTheSpinner)
{
    QCoro::waitFor(state->load());
    db().database().execute(QStringLiteral("ALTER TABLE documents RENAME TO gone"));
    screen = new SearchScreen(*state);
    push(screen);
    QWidget* failure = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        failure = screen->findChild<QWidget*>(QStringLiteral("searchError"));
        return failure && failure->isVisible();
    }));
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_FALSE(screen->findChild<BusySpinner*>()->isVisible());
    QStringList shown;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            shown.append(label->text());
        }
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Belgeler okunamadı")))
        << shown.join(" | ").toStdString();
    EXPECT_FALSE(shown.join(QLatin1Char(' ')).contains(QStringLiteral("no such table")));
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO documents"));
}

// The archive's failure offers "Tekrar Dene": the spinner, then the reason again while the
// archive still cannot be read, and the answers once it can.
TEST_F(SearchScreenTest, AnArchiveThatCouldNotBeReadIsReadAgainOnTekrarDene)
{
    addFreeTextDocuments();
    QCoro::waitFor(state->load());
    db().database().execute(QStringLiteral("ALTER TABLE documents RENAME TO gone"));
    screen = new SearchScreen(*state);
    push(screen);
    const auto retryShown = [&] {
        auto* retry = screen->findChild<QPushButton*>(QStringLiteral("searchErrorRetry"));
        return retry && retry->isVisible() ? retry : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return retryShown() != nullptr; }));
    QPointer<QPushButton> retry = retryShown();
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !retry && retryShown(); }));
    EXPECT_FALSE(screen->isLoaded());

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO documents"));
    retry = retryShown();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isLoaded(); }));
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("searchError")), nullptr);
    EXPECT_FALSE(screen->findChild<BusySpinner*>()->isVisible());
    type(QStringLiteral("kazan dairesi"));
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Tutanak")});
}

// Persons the app state could not read are not answered as none without a word: the reason
// shows, and the other records and documents still answer.
TEST_F(SearchScreenTest, PersonsTheStateCouldNotReadSayWhy)
{
    addFreeTextDocuments();
    db().persons().insertEmployee(Employee(QStringLiteral("Kazım Ak"), QStringLiteral("calisan")));
    startWithPersonsUnread(state);
    ASSERT_TRUE(state->error());
    screen = new SearchScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen->isLoaded() && screen->othersLoaded() && !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    EXPECT_FALSE(snack().contains(QStringLiteral("no such table")));
    type(QStringLiteral("kazan dairesi"));
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Tutanak")});
}

// Other records that cannot be read are not answered as none without a word: the reason
// shows, and the documents still answer.
TEST_F(SearchScreenTest, OtherRecordsThatCannotBeReadSayWhyAndDocumentsStillAnswer)
{
    addFreeTextDocuments();
    db().projects().insertProject(Project(QStringLiteral("Kazan Binası"), std::nullopt));
    QCoro::waitFor(state->load());
    db().database().execute(QStringLiteral("ALTER TABLE projects RENAME TO gone"));
    screen = new SearchScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isLoaded() && !snack().isEmpty(); }));
    EXPECT_EQ(snack(),
              QStringLiteral("Diğer kayıtlar okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    EXPECT_FALSE(screen->othersLoaded());
    type(QStringLiteral("kazan dairesi"));
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Tutanak")});
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO projects"));
}

}  // namespace
