/*
 * Checks how projects are saved, read, listed and deleted, first on the stand-alone program and
 * then as a client of the office server. Each test stores its rows while the process is
 * stand-alone and only then logs in, because a client's writes are refused. After the login the
 * same file serves as the office's database, so a read that wrongly used local rows, or a write
 * that got through, would show in it.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

#include "data/task_result.h"
#include "models/poz_kalemi.h"
#include "models/site_report.h"
#include "models/user_role.h"
#include "operations/client_records.h"
#include "operations/operations_fixture.h"
#include "operations/project_operations.h"

namespace {

class ProjectOperationsTest : public OperationsFixture {
protected:
    // Goes through the save operation itself, so it works only before becomeClient; after that the
    // save is refused.
    Project stored(const QString& name, std::optional<qint64> manager = std::nullopt)
    {
        Project project(name, std::nullopt);
        project.managerId = manager;
        return valueOf(ProjectOperations::save(project));
    }
    // A project whose page has rows of both kinds: a site report (read through the data
    // repository) and a unit-price item (kept in this machine's file).
    Project withPageRows(const QString& name, std::optional<qint64> manager = std::nullopt)
    {
        const Project project = stored(name, manager);
        db().projects().insertPozKalemi(
            PozKalemi(*project.id, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 10, 50));
        SiteReport report(QStringLiteral("Ana saha"), QDateTime::currentMSecsSinceEpoch(),
                          QStringLiteral("Güneşli"), {QStringLiteral("Ali")},
                          QStringLiteral("Kalıp"));
        // The link is set apart from the constructor; without it the report would belong to no
        // project and the page would not show it.
        report.projectId = project.id;
        db().site().insertSiteReport(report);
        return project;
    }
};

TEST_F(ProjectOperationsTest, TheFormStoresANewProjectAndRewritesItKeepingItsSettings)
{
    Project project = stored(QStringLiteral("Villa"));
    ASSERT_TRUE(project.id.has_value());
    // The object returned by the first save carries the id, which makes the second save a rewrite;
    // the count of 1 below shows that no second row was added.
    project.karMarjiYuzde = 20;
    project.name = QStringLiteral("Villa 2");
    valueOf(ProjectOperations::save(project));

    const std::optional<Project> read = valueOf(ProjectOperations::project(*project.id));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, QStringLiteral("Villa 2"));
    EXPECT_EQ(read->karMarjiYuzde, 20);
    EXPECT_EQ(count(QStringLiteral("projects")), 1);

    valueOf(ProjectOperations::deleteProject(*project.id));
    // Reading a deleted project succeeds with an empty value; it is not a failure.
    EXPECT_EQ(valueOf(ProjectOperations::project(*project.id)), std::nullopt);
}

TEST_F(ProjectOperationsTest, ThePageOnThisMachineHoldsTheOfficeReadsAndItsOwnRows)
{
    const Project project = withPageRows(QStringLiteral("Okul"));
    const ProjectPageData page = valueOf(ProjectOperations::page(*project.id));
    EXPECT_EQ(page.siteReports->size(), 1);
    EXPECT_EQ(page.pozKalemleri.size(), 1);
}

// The office's project ids never reach this machine's file: its rows under the same id belong
// to another project, and a write would change one.
TEST_F(ProjectOperationsTest, AClientReadsTheOfficesProjectsAndNoneOfThisMachinesRows)
{
    // Both projects are stored before the login, while this process may still write.
    const Project mine = withPageRows(QStringLiteral("Okul"));
    stored(QStringLiteral("Depo"));
    becomeClient(UserRole::patron);

    const QList<Project> listed = valueOf(ProjectOperations::projects());
    ASSERT_EQ(listed.size(), 2);

    const ProjectPageData page = valueOf(ProjectOperations::page(*mine.id));
    EXPECT_EQ(page.siteReports->size(), 1);
    // The item's row is in the file under this very id, as the last count shows, but a client's
    // page leaves it out.
    EXPECT_TRUE(page.pozKalemleri.isEmpty());
    // The project is in the list above, yet asking for it by id as a client gives nothing.
    EXPECT_EQ(valueOf(ProjectOperations::project(*mine.id)), std::nullopt);

    struct Write {
        const char* name;
        std::function<QString()> run;
    };
    const QList<Write> writes = {
        {"new project",
         [] { return failureOf(ProjectOperations::save(Project(QStringLiteral("Yeni"), {}))); }},
        {"edit",
         [&] {
             // Edits a copy, so mine keeps the stored name and id for the other writes.
             Project edited = mine;
             edited.name = QStringLiteral("Başka");
             return failureOf(ProjectOperations::save(edited));
         }},
        {"deletion", [&] { return failureOf(ProjectOperations::deleteProject(*mine.id)); }},
    };
    for (const Write& write : writes) {
        EXPECT_EQ(write.run(), ClientRecords::kRefusal) << write.name;
    }
    // Okul and Depo: the new project was not added and the deletion removed nothing. The next line
    // shows that the edit did not rename Okul.
    EXPECT_EQ(count(QStringLiteral("projects")), 2);
    EXPECT_EQ(db().projects().getProject(*mine.id)->name, QStringLiteral("Okul"));
    EXPECT_EQ(count(QStringLiteral("poz_kalemleri")), 1);
}

}  // namespace
