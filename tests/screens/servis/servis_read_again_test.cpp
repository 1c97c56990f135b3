/*
 * Checks on six service pages that a failed first read can be repeated from the page itself. One
 * parameterised test hides a table by renaming it, opens the page, presses its retry button once
 * while the table is still gone and once after it is back. ReadAgainCase carries what differs
 * between the pages, and the names in it are Qt object names looked up below the page.
 */
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include <QCoroTask>

#include "models/servis_checklist_sablonu.h"
#include "screens/servis/checklist_sablonlari_screen.h"
#include "screens/servis/servis_fixture.h"
#include "screens/servis/servis_karlilik_raporu_screen.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "screens/servis/teknisyen_dagilim_screen.h"
#include "utils/friendly_error.h"

namespace {

// A service page whose first read fails: its failure, the button that reads again, and what
// a read that succeeds shows instead.
struct ReadAgainCase {
    const char* label;
    // Renamed away while the page first reads.
    const char* table;
    const char* failure;
    const char* retry;
    const char* content;
    // Makes the page under test; it runs after the table was renamed, so it may not read that
    // table itself.
    std::function<QWidget*(AppState& state, qint64 request)> open;
};

// The content is what a good read shows with one pending request and one template stored. The
// revenue page has no completed request to report, so its content is the empty state. The editor
// needs the request at once, which works because its case hides only the templates.
const ReadAgainCase kReadAgainCases[] = {
    {"requests", "servis_talepleri", "servisErrorText", "servisErrorTextRetry", "servisList",
     [](AppState& state, qint64) { return new ServisTalepleriScreen(state); }},
    {"templates", "servis_checklist_sablonlari", "templatesError", "templatesErrorRetry",
     "templateList", [](AppState&, qint64) { return new ChecklistSablonlariScreen; }},
    {"distribution", "servis_talepleri", "dagilimError", "dagilimErrorRetry", "dagilimList",
     [](AppState& state, qint64) { return new TeknisyenDagilimScreen(state); }},
    {"revenue", "servis_talepleri", "gelirRaporuError", "gelirRaporuErrorRetry", "gelirRaporuEmpty",
     [](AppState&, qint64) { return new ServisKarlilikRaporuScreen; }},
    {"detail", "servis_talepleri", "detailMessage", "detailRetry", "detailStatusCard",
     [](AppState& state, qint64 request) { return new ServisTalebiDetailScreen(state, request); }},
    {"editor", "servis_checklist_sablonlari", "editorLoadError", "editorLoadErrorRetry",
     "customerField",
     [](AppState&, qint64 request) {
         return new ServisTalebiEditor(
             *DatabaseHelper::instance().service().getServisTalebi(request), std::nullopt);
     }},
};

class ServisReadAgainTest : public ServisFixture,
                            public ::testing::WithParamInterface<ReadAgainCase> {
protected:
    void rename(const QString& from, const QString& to)
    {
        db().database().executeScript(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
    }
    // A widget that was not built and one that is hidden both count as not shown, since pages may
    // do either.
    static bool shown(QWidget* page, const char* name)
    {
        auto* widget = page->findChild<QWidget*>(QString::fromLatin1(name));
        return widget && widget->isVisible();
    }
    static QStringList textsOf(QWidget* failure)
    {
        QStringList texts;
        // findChildren looks only at descendants, so a failure widget that is itself a label has
        // to be read separately.
        if (auto* label = qobject_cast<QLabel*>(failure)) {
            texts.append(label->text());
        }
        for (const QLabel* label : failure->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    }
};

TEST_P(ServisReadAgainTest, AFailedFirstReadIsTriedAgainFromItsPage)
{
    const ReadAgainCase& c = GetParam();
    db().service().insertServisChecklistSablonu(
        ServisChecklistSablonu(QStringLiteral("Klima"), {QStringLiteral("Gaz")}));
    const qint64 id = request();
    // The state is loaded while the tables are still in place, so that the failure to come belongs
    // to the page's own read.
    QCoro::waitFor(state->load());
    const QString table = QString::fromLatin1(c.table);
    const QString away = table + QStringLiteral("_gizli");
    rename(table, away);
    QWidget* page = c.open(*state, id);
    push(page);

    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, c.failure) && shown(page, c.retry); }));
    // SQLite reports a missing table as SQLITE_ERROR, and the page has to show the sentence made
    // for that code.
    EXPECT_TRUE(
        textsOf(findIn<QWidget>(page, c.failure)).contains(databaseErrorSentence(SQLITE_ERROR)))
        << textsOf(findIn<QWidget>(page, c.failure)).join(u'|').toStdString();
    EXPECT_EQ(findIn<QPushButton>(page, c.retry)->text(), QStringLiteral("Tekrar Dene"));
    EXPECT_FALSE(shown(page, c.content));

    // Still failing: the press reads again (it is queued on some pages, so it is taken first),
    // and the reason and the button are there again, not a spinner for ever.
    findIn<QPushButton>(page, c.retry)->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, c.failure) && shown(page, c.retry); }));
    EXPECT_FALSE(shown(page, c.content));

    // With the table back under its name, the same button must lead to the content and take the
    // failure away.
    rename(away, table);
    findIn<QPushButton>(page, c.retry)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, c.content); }));
    EXPECT_FALSE(shown(page, c.failure));
    EXPECT_FALSE(shown(page, c.retry));
}

// The label becomes part of the test's name, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pages, ServisReadAgainTest, ::testing::ValuesIn(kReadAgainCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
