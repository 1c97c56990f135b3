#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QTest>

#include "engine/category_store.h"
#include "screens/cash/cash_screen.h"
#include "screens/projects/project_screen.h"
#include "screens/search/search_screen.h"
#include "screens/stock/stok_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "widgets/busy_spinner.h"
#include "widgets/record_table_model.h"

namespace {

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
        // As typed: every change of the text searches.
        screen->field()->clear();
        screen->field()->setText(text);
    }
    QString shownResult() const { return screen->resultStack()->currentWidget()->objectName(); }

    SearchScreen* screen = nullptr;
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
    for (const auto& [title, text] : {std::pair{"Tutanak", "Kazan dairesi bakım raporu, Ağustos"},
                                      std::pair{"Kira", "Kira sözleşmesi, depo"}}) {
        DocumentRecord document(QString::fromUtf8(title), QStringLiteral("/yok.pdf"),
                                QStringLiteral("Diğer"), QStringLiteral("toplu.pdf"),
                                QString::fromUtf8(text), 1, std::nullopt, std::nullopt,
                                std::nullopt);
        db().documents().insertDocument(document);
    }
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
        QStringList titles;
        for (int row = 0; row < screen->documentModel()->rowCount(); ++row) {
            titles.append(screen->documentModel()->index(row, 0).data().toString());
        }
        EXPECT_EQ(titles, c.titles) << c.question;
    }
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
}  // namespace
