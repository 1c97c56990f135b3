/*
 * Covers two layers: DraftService, which keeps a JSON object as text in the preferences under
 * draft_ plus a key, and DraftSaver, which asks a callback for the current state and stores it
 * after 600 ms without a change. The fixture installs a fake timer source, so the wait passes when
 * a test calls advance. The saver tests drive changed, flush, discard and destruction, then look
 * at what DraftService::load returns and how often the callback ran.
 */
#include <QJsonArray>

#include <gtest/gtest.h>

#include "services/draft_saver.h"
#include "services/draft_service.h"
#include "support/fake_timer_source.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

class DraftServiceTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Installed before a test creates its saver, so that the saver's wait runs on the fake
        // time.
        timers = &FakeTimerSource::install();
    }
    void TearDown() override
    {
        // Takes the fake out again so that it does not stay in place for later tests.
        TimerSource::setInstance(nullptr);
        TestEnvironment::TearDown();
    }
    // Not owned by the fixture; it points at the source that SetUp installed.
    FakeTimerSource* timers = nullptr;
};

}  // namespace

TEST_F(DraftServiceTest, SavedDraftIsStoredAsJsonUnderItsKeyAndReadBack)
{
    QJsonObject draft{
        {QStringLiteral("name"), QStringLiteral("Kule Şantiyesi")},
        {QStringLiteral("budget"), 125000.5},
        {QStringLiteral("tags"), QJsonArray{QStringLiteral("a"), QStringLiteral("b")}}};
    DraftService::save(QStringLiteral("project_new"), draft);
    const auto stored = preferences().getString(QStringLiteral("draft_project_new"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->contains(QStringLiteral("Kule Şantiyesi")));
    EXPECT_EQ(DraftService::load(QStringLiteral("project_new")), draft);

    // A second save replaces the whole object; fields of the earlier draft are not merged in.
    DraftService::save(QStringLiteral("project_new"),
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("B")}});
    EXPECT_EQ(
        DraftService::load(QStringLiteral("project_new"))->value(QStringLiteral("name")).toString(),
        QStringLiteral("B"));
}

TEST_F(DraftServiceTest, MissingOrInvalidDraftReadsAsNone)
{
    struct Case {
        const char* stored;  // null: nothing stored
    };
    // Only a JSON object counts as a draft. An array, a bare string, an empty text, plain words
    // and a cut object all read as none.
    const Case cases[] = {{nullptr}, {"[1,2,3]"},   {"bu json değil"},
                          {""},      {"\"metin\""}, {"{\"a\":"}};
    for (const Case& c : cases) {
        // Clears the previous case's text; the null case relies on the key being absent.
        preferences().remove(QStringLiteral("draft_teklif_new"));
        if (c.stored) {
            preferences().setString(QStringLiteral("draft_teklif_new"),
                                    QString::fromUtf8(c.stored));
        }
        EXPECT_FALSE(DraftService::load(QStringLiteral("teklif_new")).has_value())
            << (c.stored ? c.stored : "(none)");
    }
    // A value of another type under the key has to read as no draft too.
    preferences().setInt(QStringLiteral("draft_teklif_new"), 5);
    EXPECT_FALSE(DraftService::load(QStringLiteral("teklif_new")).has_value());
}

TEST_F(DraftServiceTest, ClearRemovesTheDraft)
{
    DraftService::save(QStringLiteral("sozlesme_new"), QJsonObject{{QStringLiteral("a"), 1}});
    DraftService::clear(QStringLiteral("sozlesme_new"));
    EXPECT_FALSE(DraftService::load(QStringLiteral("sozlesme_new")).has_value());
    EXPECT_FALSE(preferences().contains(QStringLiteral("draft_sozlesme_new")));
}

TEST_F(DraftServiceTest, SaverWritesSixHundredMillisecondsAfterTheLastChange)
{
    QString name = QStringLiteral("A");
    int collects = 0;
    DraftSaver saver(QStringLiteral("employee_new"), [&] {
        ++collects;
        return QJsonObject{{QStringLiteral("fullName"), name}};
    });
    // The first change comes at 0 ms and the second at 500, which starts the wait again. At 1099
    // ms nothing is stored, although 600 ms have passed since the first change; at 1100 the draft
    // is written.
    saver.changed();
    timers->advance(500);
    name = QStringLiteral("Ay");
    saver.changed();
    timers->advance(599);
    EXPECT_FALSE(DraftService::load(QStringLiteral("employee_new")).has_value());
    EXPECT_TRUE(saver.isPending());
    timers->advance(1);
    // The callback runs when the wait ends and not at each change, so two changes cost one call
    // and the later name is stored.
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(DraftService::load(QStringLiteral("employee_new"))
                  ->value(QStringLiteral("fullName"))
                  .toString(),
              QStringLiteral("Ay"));
    EXPECT_FALSE(saver.isPending());
}

TEST_F(DraftServiceTest, DiscardDropsThePendingSaveAndTheStoredDraft)
{
    DraftSaver saver(QStringLiteral("site_report_new"), [] {
        return QJsonObject{{QStringLiteral("x"), 1}};
    });
    // This change gets stored at 600 ms and the next one stays pending, so discard has both a
    // stored draft and a waiting save to drop.
    saver.changed();
    timers->advance(600);
    saver.changed();
    saver.discard();
    // Goes far past the wait, so a save that survived discard would bring the draft back.
    timers->advance(5000);
    EXPECT_FALSE(DraftService::load(QStringLiteral("site_report_new")).has_value());
}

TEST_F(DraftServiceTest, SaverGoneBeforeTheWaitEndsWritesThePendingDraftOnly)
{
    struct Case {
        const char* name;
        bool discarded;
        bool flushed;
    };
    const Case cases[] = {{"pending", false, false},
                          {"discarded", true, false},
                          {"flushed then changed nothing", false, true}};
    for (const Case& c : cases) {
        // The stored draft outlives its saver, so the previous case's must go first.
        DraftService::clear(QStringLiteral("project_new"));
        int collects = 0;
        {
            // The inner block ends the saver's life before the checks: its destructor writes a
            // pending draft, but not a discarded one.
            DraftSaver saver(QStringLiteral("project_new"), [&] {
                ++collects;
                return QJsonObject{{QStringLiteral("x"), 1}};
            });
            saver.changed();
            if (c.discarded) {
                saver.discard();
            }
            if (c.flushed) {
                saver.flush();
                EXPECT_FALSE(saver.isPending()) << c.name;
            }
        }
        EXPECT_EQ(DraftService::load(QStringLiteral("project_new")).has_value(), !c.discarded)
            << c.name;
        // The flushed case also expects one call, so the destructor must not collect again when
        // nothing changed after the flush.
        EXPECT_EQ(collects, c.discarded ? 0 : 1) << c.name;
        // Runs past the end of the wait to show that a destroyed saver leaves no timer that still
        // calls the callback.
        timers->advance(1000);
        EXPECT_EQ(collects, c.discarded ? 0 : 1) << c.name;
    }
}
