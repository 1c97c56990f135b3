// Documents pages over persons or documents that could not be read: the reason and "Tekrar Dene"
// instead of an empty archive or counts of zero, and a second read that works shows the rows.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/category_store.h"
#include "screens/documents/archive_screen.h"
#include "screens/documents/category_docs_screen.h"
#include "screens/documents/denetim_screen.h"
#include "screens/documents/inbox_screen.h"
#include "screens/documents/stats_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "utils/friendly_error.h"
#include "widgets/card_list_model.h"

namespace {

const QString kPersonsLead = QStringLiteral("Kişiler okunamadı: ");

struct UnreadCase {
    const char* label;
    const char* failureName;
    // What the page shows once the state reads: the stored person's unassigned document.
    const char* contentName;
    // The page's look of an empty archive, which a failed read must not take; null for none.
    const char* emptyName;
    // Whether the reason names the persons (a page built on them) or is the bare sentence.
    bool namesPersons;
    // The page's import button, which must say why instead of asking for a first person.
    const char* importName;
    std::function<QWidget*(AppState&)> open;
};

void PrintTo(const UnreadCase& c, std::ostream* out)
{
    *out << c.label;
}

const UnreadCase kCases[] = {
    {"archive", "archiveError", "folderGrid", "noFolders", false, "archiveImport",
     [](AppState& state) -> QWidget* { return new ArchiveScreen(state); }},
    {"inbox", "inboxError", "inboxList", "inboxEmpty", false, "inboxImport",
     [](AppState& state) -> QWidget* { return new InboxScreen(state); }},
    {"stats", "statsError", "statTiles", nullptr, false, nullptr,
     [](AppState& state) -> QWidget* { return new StatsScreen(state); }},
    {"audit", "auditError", "auditList", nullptr, true, nullptr,
     [](AppState& state) -> QWidget* { return new DenetimScreen(state); }},
};

class UnreadArchive : public AppStatePageFixture, public ::testing::WithParamInterface<UnreadCase> {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        CategoryStore::resetToBuiltIns();
        for (DocCategory category : CategoryStore::categories()) {
            if (category.name == QStringLiteral("Fatura")) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
            }
        }
        db().persons().insertEmployee(
            Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
        db().documents().insertDocument(DocumentRecord(
            QStringLiteral("Mart faturası"), QStringLiteral("/yok.pdf"), QStringLiteral("Fatura"),
            QStringLiteral("x.pdf"), QString(), 1, std::nullopt, std::nullopt, std::nullopt));
    }
    void TearDown() override
    {
        putBack();
        AppStatePageFixture::TearDown();
    }
    void renameAway(const QString& table)
    {
        db().database().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(table));
        m_renamed = table;
    }
    // The program started over a persons table it cannot read: the state never had the rows
    // (the stored ones were announced to the state of the set-up).
    void startWithoutPersons()
    {
        renameAway(QStringLiteral("employees"));
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
    }
    void putBack()
    {
        if (!m_renamed.isEmpty()) {
            db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(m_renamed));
            m_renamed.clear();
        }
    }
    static QStringList textsOf(QWidget* failure)
    {
        QStringList texts;
        for (const QLabel* label : failure->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    }

private:
    QString m_renamed;
};

TEST_P(UnreadArchive, TheReasonShowsAndTryingAgainReadsTheArchive)
{
    const UnreadCase& c = GetParam();
    startWithoutPersons();
    ASSERT_TRUE(state->error().has_value());
    QWidget* page = c.open(*state);
    push(page);

    QWidget* failure = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        failure = page->findChild<QWidget*>(QString::fromLatin1(c.failureName));
        return failure && failure->isVisible();
    }));
    const QString sentence = friendlyError(*state->error());
    EXPECT_TRUE(textsOf(failure).contains(c.namesPersons ? kPersonsLead + sentence : sentence))
        << textsOf(failure).join(u'|').toStdString();
    if (c.emptyName) {
        EXPECT_FALSE(findIn<QWidget>(page, c.emptyName)->isVisible());
    }
    if (c.importName) {
        findIn<QPushButton>(page, c.importName)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        EXPECT_EQ(snack(), kPersonsLead + sentence);
    }

    putBack();
    auto* retry = findIn<QPushButton>(failure, (std::string(c.failureName) + "Retry").c_str());
    ASSERT_NE(retry, nullptr);
    retry->click();
    QWidget* content = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        content = page->findChild<QWidget*>(QString::fromLatin1(c.contentName));
        return content && content->isVisible();
    }));
    EXPECT_FALSE(state->error().has_value());
    EXPECT_EQ(page->findChild<QWidget*>(QString::fromLatin1(c.failureName)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pages, UnreadArchive, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

class UnreadArchiveActions : public UnreadArchive {};

// An audit report of nobody would read as a firm without persons: it is refused with the reason.
TEST_F(UnreadArchiveActions, TheAuditReportIsRefusedWhileThePersonsCannotBeRead)
{
    startWithoutPersons();
    auto* page = new DenetimScreen(*state);
    push(page);
    findIn<QToolButton>(page, "auditReportButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(),
              QStringLiteral("Rapor hatası: ") + kPersonsLead + friendlyError(*state->error()));
    EXPECT_TRUE(page->lastReport().isEmpty());
}

// A type whose documents could not be read says why, not "Bu türde belge yok.", and reads again.
TEST_F(UnreadArchiveActions, ATypesDocumentsThatCannotBeReadAreReadAgain)
{
    QCoro::waitFor(state->load());
    renameAway(QStringLiteral("documents"));
    auto* page = new CategoryDocsScreen(*state, QStringLiteral("Fatura"));
    push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    QWidget* failure = findIn<QWidget>(page, "categoryError");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_TRUE(textsOf(failure).contains(databaseErrorSentence(SQLITE_ERROR)))
        << textsOf(failure).join(u'|').toStdString();
    EXPECT_FALSE(findIn<QLabel>(page, "categoryEmpty")->isVisible());

    putBack();
    findIn<QPushButton>(failure, "categoryErrorRetry")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->list()->isVisible(); }));
    ASSERT_EQ(page->model()->rowCount(), 1);
    EXPECT_EQ(page->model()->index(0).data().toString(), QStringLiteral("Mart faturası"));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("categoryError")), nullptr);
}

}  // namespace
