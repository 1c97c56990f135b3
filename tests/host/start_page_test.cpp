// The real application library drawing its first page into a window, offscreen.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "app_entry.h"
#include "db/database_helper.h"
#include "db/schema_indexes.h"
#include "db/sqlite_database.h"
#include "services/network_mode.h"
#include "services/network_settings_service.h"
#include "support/build_paths.h"
#include "support/test_environment.h"
#include "utils/settings_preference_store.h"
#include "widgets/after_first_frame.h"

namespace {

struct StartCase {
    const char* label;
    // Puts something at the database's path; nothing for a first start.
    std::function<void(const QString& path)> prepare;
    // The text under "Veritabanı açılamadı", or empty when the page greets with the name.
    std::function<QString(const QString& path)> expected;
};

QString labelText(const QWidget* page, const char* name)
{
    const auto* label = page->findChild<const QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

}  // namespace

class StartPageTest : public TestEnvironment {
protected:
    // Runs the application's entry on a new window. Each run loads its own copy of the
    // library, so that it starts from nothing as the program does.
    std::unique_ptr<QMainWindow> start(int run, bool withParts = true)
    {
        const QString copy = homeDir() + QStringLiteral("/app-%1.so").arg(run);
        EXPECT_TRUE(QFile::copy(BuildPaths::appLibrary(), copy));
        // The parts it loads after the first frame lie beside it, as in the program's folder.
        const QDir built = QFileInfo(BuildPaths::appLibrary()).dir();
        QDir parts(homeDir() + QStringLiteral("/parts"));
        parts.removeRecursively();
        if (withParts) {
            parts.mkpath(QStringLiteral("."));
            for (const QString& part :
                 QDir(built.filePath(QStringLiteral("parts"))).entryList(QDir::Files)) {
                QFile::copy(built.filePath(QStringLiteral("parts/") + part), parts.filePath(part));
            }
        }
        QLibrary library(copy);
        library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
        const auto entry =
            reinterpret_cast<OrvantaEntryFunction>(library.resolve(kOrvantaEntrySymbol));
        EXPECT_NE(entry, nullptr) << library.errorString().toStdString();
        auto window = std::make_unique<QMainWindow>();
        if (!entry) {
            return window;
        }
        bool drawn = false;
        OrvantaHostContext context;
        context.window = window.get();
        context.firstFrameReady = [&drawn] { drawn = true; };
        EXPECT_EQ(entry(&context), 0);
        EXPECT_TRUE(drawn);
        return window;
    }
};

TEST_F(StartPageTest, ExplainsADatabaseThatCannotBeOpened)
{
    const StartCase cases[] = {
        {"first start", [](const QString&) {}, [](const QString&) -> QString { return {}; }},
        {"not a database",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Bu bir veritabanı değil.\n");
         },
         [](const QString& path) -> QString {
             return QStringLiteral("Dosya bir Orvanta veritabanı değil ya da bozuk.\n") + path;
         }},
        // A cause the page has no words for keeps SQLite's own message.
        {"a folder in the file's place",
         [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
         [](const QString& path) -> QString {
             return QStringLiteral("unable to open database file (") + path + QLatin1Char(')');
         }},
    };
    int run = 0;
    for (const StartCase& c : cases) {
        const QString path = DatabaseHelper::instance().dbFilePath();
        QDir(path).removeRecursively();
        QFile::remove(path);
        c.prepare(path);
        const std::unique_ptr<QMainWindow> window = start(++run);
        const QWidget* page = window->centralWidget();
        ASSERT_NE(page, nullptr) << c.label;
        const QString expected = c.expected(path);
        if (expected.isEmpty()) {
            // An openable database gets the program itself.
            EXPECT_EQ(page->objectName(), QStringLiteral("mirvelApp")) << c.label;
            EXPECT_EQ(page->findChild<const QWidget*>(QStringLiteral("emptyState")), nullptr);
        } else {
            EXPECT_EQ(page->objectName(), QStringLiteral("startPage")) << c.label;
            EXPECT_EQ(labelText(page, "emptyStateTitle"), QStringLiteral("Veritabanı açılamadı"))
                << c.label;
            EXPECT_EQ(labelText(page, "emptyStateMessage"), expected) << c.label;
        }
    }
}

TEST_F(StartPageTest, AMissingPartStopsTheStartWithItsNameInPlaceOfTheProgram)
{
    // Alone, the parts are loaded once the window's first frame is up (or a second later); an
    // office server needs them before its server starts, so nothing of the start runs on.
    const std::pair<const char*, NetworkMode> cases[] = {{"alone", NetworkMode::local},
                                                         {"office server", NetworkMode::server}};
    int run = 0;
    for (const auto& [label, mode] : cases) {
        NetworkSettingsService::setMode(mode);
        const std::unique_ptr<QMainWindow> window = start(++run, false);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->centralWidget()->objectName() == QStringLiteral("startPage"); },
            AfterFirstFrame::kLatestMs * 3))
            << label;
        const QWidget* page = window->centralWidget();
        EXPECT_EQ(labelText(page, "emptyStateTitle"), QStringLiteral("Program başlatılamadı"))
            << label;
        EXPECT_TRUE(labelText(page, "emptyStateMessage")
                        .startsWith(QStringLiteral("Program bileşeni yüklenemedi (pdf): ")))
            << label << ": " << labelText(page, "emptyStateMessage").toStdString();
    }
}

TEST_F(StartPageTest, AnOfficeServerWithoutItsSecureStoreStartsAndSaysWhatDidNotStart)
{
    // The host registers no channels here, so the secure store is out of reach, as the
    // desktop keyring is without a session bus. The library's copy reads the settings on disk.
    {
        SettingsPreferenceStore settings;
        settings.setString(QStringLiteral("network_mode"), QStringLiteral("server"));
        settings.setInt(QStringLiteral("network_port"), 0);
        settings.setString(QStringLiteral("network_named_tunnel_address"),
                           QStringLiteral("https://ofis.example.com"));
    }
    const std::unique_ptr<QMainWindow> window = start(1);
    QWidget* page = window->centralWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("mirvelApp"));
    window->show();
    // The notice comes once the program has started after its first frame. The library is a
    // copy of its own, so its widgets are found by their names.
    QString notice;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            notice = labelText(window.get(), "snackBarText");
            return !notice.isEmpty();
        },
        AfterFirstFrame::kLatestMs * 3));
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Tünel başlatılamadı: "))) << notice.toStdString();
}

// A file of an older version is made ready behind a page that says so, off the window's
// thread: the window is there at once. An upgrade that fails says why and leaves the file as
// it was, at its old version.
TEST_F(StartPageTest, AnOlderFileIsPreparedBehindAPageThatSaysSoAndAFailedUpgradeKeepsIt)
{
    struct Case {
        const char* label;
        // Turns a file of today's layout into the older one.
        QStringList older;
        int version;
        bool upgrades;
    };
    QStringList dropIndexes;
    for (const SchemaIndexes::Index& index : SchemaIndexes::all()) {
        dropIndexes.append(QStringLiteral("DROP INDEX %1").arg(index.name));
    }
    const Case cases[] = {
        {"without its indexes, a version back", dropIndexes, DatabaseHelper::kSchemaVersion - 1,
         true},
        // Step 41 makes "sticky_notes"; an index of that name stops it.
        {"an upgrade that fails",
         QStringList{QStringLiteral("DROP TABLE sticky_notes"),
                     QStringLiteral("CREATE INDEX sticky_notes ON tasks (title)"),
                     QStringLiteral("DROP INDEX idx_activity_log_ts")},
         40, false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = DatabaseHelper::instance().dbFilePath();
        DatabaseHelper::instance().close();
        QFile::remove(path);
        DatabaseHelper::instance().database();
        DatabaseHelper::instance().close();
        {
            const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
            for (const QString& statement : c.older) {
                db->execute(statement);
            }
            db->setUserVersion(c.version);
        }

        const std::unique_ptr<QMainWindow> window = start(++run);
        const QWidget* page = window->centralWidget();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QStringLiteral("startPreparingPage"));
        EXPECT_EQ(labelText(page, "preparingTitle"), QStringLiteral("Veritabanı hazırlanıyor…"));
        EXPECT_NE(page->findChild<const QProgressBar*>(QStringLiteral("preparingProgress")),
                  nullptr);

        const QString awaited =
            c.upgrades ? QStringLiteral("mirvelApp") : QStringLiteral("startPage");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->centralWidget()->objectName() == awaited; }, 30000));
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
        if (c.upgrades) {
            EXPECT_EQ(db->userVersion(), DatabaseHelper::kSchemaVersion);
            EXPECT_TRUE(SchemaIndexes::missing(*db).isEmpty());
        } else {
            page = window->centralWidget();
            EXPECT_EQ(labelText(page, "emptyStateTitle"),
                      QStringLiteral("Veritabanı hazırlanamadı"));
            EXPECT_TRUE(labelText(page, "emptyStateMessage")
                            .endsWith(QStringLiteral("\nDosya olduğu gibi bırakıldı.")))
                << labelText(page, "emptyStateMessage").toStdString();
            EXPECT_EQ(db->userVersion(), 40);
            EXPECT_TRUE(db->rows(QStringLiteral("SELECT name FROM sqlite_master WHERE name = "
                                                "'sticky_notes' AND type = 'table'"))
                            .isEmpty());
            EXPECT_EQ(db->rows(QStringLiteral("SELECT name FROM sqlite_master WHERE name = "
                                              "'idx_activity_log_ts'"))
                          .size(),
                      0);
        }
    }
}
