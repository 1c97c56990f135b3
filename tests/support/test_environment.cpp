/*
 * Gives a test its own home folder and sets the program's shared instances to a known state around
 * it. SetUp() makes the folder and installs in-memory stores, and pointAtHome() turns the
 * environment variables to the folder. TearDown() lets background work end before it takes these
 * things away.
 */
#include "support/test_environment.h"

#include <QDir>

#include "db/database_helper.h"
#include "engine/category_store.h"
#include "services/memory_secure_store.h"
#include "support/background_work.h"
#include "utils/clock.h"
#include "utils/memory_preference_store.h"

void TestEnvironment::SetUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    // Kept before pointAtHome() overwrites it, so that TearDown() can put it back.
    m_oldHome = qgetenv("HOME");
    pointAtHome();
    DatabaseHelper::instance().setSchemaStepsForTesting({}, {});
    DatabaseHelper::instance().setActorSource({});
    auto store = std::make_unique<MemoryPreferenceStore>();
    // Taken before the store is handed over; m_preferences only borrows it.
    m_preferences = store.get();
    PreferenceStore::setInstance(std::move(store));
    CategoryStore::setStore(m_preferences);
    SecureStore::setInstance(std::make_unique<MemorySecureStore>());
    Clock::setSourceForTesting({});
}

void TestEnvironment::pointAtHome()
{
    qputenv("HOME", m_home->path().toUtf8());
    // The documents folder is read from the XDG user dirs, which would point elsewhere.
    qputenv("XDG_CONFIG_HOME", (m_home->path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", documentsDir().toUtf8());
    qputenv("XDG_RUNTIME_DIR", (m_home->path() + QStringLiteral("/run")).toUtf8());
    QDir().mkpath(m_home->path() + QStringLiteral("/run"));
    // The XDG rules want the runtime folder open to its owner alone, mode 0700.
    QFile::setPermissions(m_home->path() + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DatabaseHelper::instance().close();
}

void TestEnvironment::moveToAnotherHome()
{
    // Moved aside and not dropped, because the QTemporaryDir would delete its folder with the
    // files in it.
    m_earlierHome = std::move(m_home);
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    pointAtHome();
}

void TestEnvironment::TearDown()
{
    // Has to come first: work still running could reach for the stores and the database that the
    // next lines take away.
    waitForBackgroundWork();
    CategoryStore::setStore(nullptr);
    SecureStore::setInstance(nullptr);
    DatabaseHelper::instance().close();
    DatabaseHelper::instance().setSchemaStepsForTesting({}, {});
    DatabaseHelper::instance().setActorSource({});
    Clock::setSourceForTesting({});
    qputenv("HOME", m_oldHome);
    // The folders go last, once the database in them is closed.
    m_home.reset();
    m_earlierHome.reset();
}

QString TestEnvironment::documentsDir() const
{
    return m_home->path() + QStringLiteral("/Documents");
}
