/*
 * Pins down how report templates survive in one preference value: save, remove, readAll and
 * listKasa all work on the same stored text. The tests go through these calls and write the
 * preference directly only to plant an empty or unusable value. The exact list sizes hold only if
 * a test starts with nothing stored.
 */
#include <gtest/gtest.h>

#include "services/report_template_service.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/memory_preference_store.h"

namespace {

ReportTemplate cashTemplate(const QString& id, const QString& name)
{
    return {id, name, QStringLiteral("kasa"), ReportTemplate::defaultKasaColumns()};
}

}  // namespace

class ReportTemplateServiceTest : public TestEnvironment {};

TEST_F(ReportTemplateServiceTest, MissingOrEmptyPreferenceReadsAsNoTemplates)
{
    EXPECT_TRUE(ReportTemplateService::readAll().isEmpty());
    preferences().setString(ReportTemplateService::kKey, QString());
    EXPECT_TRUE(ReportTemplateService::readAll().isEmpty());
}

TEST_F(ReportTemplateServiceTest, SavingAnExistingIdReplacesItAndMovesItToTheEnd)
{
    ReportTemplateService::save(cashTemplate("kasa_1", "Birinci"));
    ReportTemplateService::save(cashTemplate("kasa_2", "İkinci"));
    ReportTemplate changed = cashTemplate("kasa_1", "Birinci (yeni)");
    // Needs at least six default columns. The hidden one shows that the whole template is
    // replaced, not just its name.
    changed.columns[5].visible = false;
    ReportTemplateService::save(changed);

    const QList<ReportTemplate> all = ReportTemplateService::readAll();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].id, QStringLiteral("kasa_2"));
    EXPECT_EQ(all[1], changed);
    EXPECT_FALSE(all[1].columns[5].visible);
}

TEST_F(ReportTemplateServiceTest, ListingKeepsCashTemplatesAndDeletingRemovesById)
{
    ReportTemplateService::save(cashTemplate("kasa_1", "Kasa"));
    // Its type is cari, so listKasa passes over it, and it is the one template left after the
    // removal.
    ReportTemplateService::save(
        {QStringLiteral("cari_1"), QStringLiteral("Cari"), QStringLiteral("cari"), {}});
    ASSERT_EQ(ReportTemplateService::listKasa().size(), 1);
    ReportTemplateService::remove(QStringLiteral("kasa_1"));
    EXPECT_TRUE(ReportTemplateService::listKasa().isEmpty());
    EXPECT_EQ(ReportTemplateService::readAll().size(), 1);
}

TEST_F(ReportTemplateServiceTest, TextThatIsNoListFailsAndIsLeftAsItWas)
{
    // An object instead of a list, text that is no JSON, and a list whose element has nothing but
    // an id.
    for (const char* stored : {"{\"id\":\"a\"}", "kasa", "[{\"id\":\"a\"}]"}) {
        preferences().setString(ReportTemplateService::kKey, QString::fromUtf8(stored));
        EXPECT_THROW(ReportTemplateService::readAll(), FormatError) << stored;
        // Saving over unreadable text would lose it, so save has to fail before it writes.
        EXPECT_THROW(ReportTemplateService::save(cashTemplate("kasa_9", "Yeni")), FormatError);
        EXPECT_EQ(preferences().getString(ReportTemplateService::kKey), QString::fromUtf8(stored));
    }
}
