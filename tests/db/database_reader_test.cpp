#include <QFile>
#include <QSemaphore>
#include <QThread>

#include <exception>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QCoroTask>

#include "db/database_helper.h"
#include "models/employee.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

// Waits on a nested event loop for what the reader yields, as a task of the program awaits
// it; its failure is thrown here. Caught inside the task, since QCoro::waitFor itself never
// returns from a task that throws.
template <class T>
T await(QFuture<T> future)
{
    std::optional<T> value;
    std::exception_ptr failure;
    QCoro::waitFor([](QFuture<T> f, std::optional<T>* v, std::exception_ptr* e) -> QCoro::Task<> {
        try {
            *v = co_await f;
        } catch (...) {
            *e = std::current_exception();
        }
    }(future, &value, &failure));
    if (failure) {
        std::rethrow_exception(failure);
    }
    return std::move(*value);
}

qint64 personCount()
{
    return DatabaseHelper::instance()
        .database()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM employees"))
        .toLongLong();
}

}  // namespace

class DatabaseReaderTest : public TestEnvironment {
protected:
    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    static DatabaseReader& reader() { return DatabaseHelper::instance().reader(); }
};

TEST_F(DatabaseReaderTest, AReadRunsOnAThreadOfItsOwnAndSeesWhatWasCommitted)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ayşe Kaya"), QStringLiteral("calisan")));
    QThread* const ui = QThread::currentThread();

    const auto [count, elsewhere, ownConnection] = await(reader().run([ui] {
        return std::tuple(personCount(), QThread::currentThread() != ui,
                          &DatabaseHelper::instance().database() == DatabaseReader::current());
    }));

    EXPECT_EQ(count, 1);
    EXPECT_TRUE(elsewhere);
    EXPECT_TRUE(ownConnection);
    // Back on the UI thread the owner's connection serves again.
    EXPECT_EQ(DatabaseReader::current(), nullptr);
    EXPECT_NE(&db().database(), nullptr);
}

// The reading connection never writes: the write fails as the database's own error and the
// file keeps what it had.
TEST_F(DatabaseReaderTest, AWriteOnTheReadingConnectionFailsAndChangesNothing)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));

    EXPECT_THROW(
        await(reader().run([] {
            DatabaseHelper::instance().database().execute(QStringLiteral("DELETE FROM employees"));
            return 0;
        })),
        DatabaseError);
    EXPECT_EQ(personCount(), 1);
}

TEST_F(DatabaseReaderTest, AFailureArrivesAsItWasThrown)
{
    try {
        await(reader().run([]() -> int { throw FormatError(QStringLiteral("olmadı")); }));
        FAIL() << "no failure";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("olmadı"));
    }
    // The next read runs as usual.
    EXPECT_EQ(await(reader().run([] { return personCount(); })), 0);
}

// A write by the owner while a read waits in its transaction neither waits for it nor shows
// in it: the read sees the state it began with.
TEST_F(DatabaseReaderTest, TheOwnerWritesWhileAReadRunsAndTheReadKeepsItsState)
{
    QSemaphore begun;
    QSemaphore goOn;
    QFuture<std::pair<qint64, qint64>> future = reader().run([&] {
        const qint64 before = personCount();
        begun.release();
        goOn.acquire();
        return std::pair(before, personCount());
    });
    ASSERT_TRUE(begun.tryAcquire(1, 10000));
    db().persons().insertEmployee(Employee(QStringLiteral("Yeni Kişi"), QStringLiteral("calisan")));
    goOn.release();

    const std::pair<qint64, qint64> seen = await(future);
    EXPECT_EQ(seen.first, 0);
    EXPECT_EQ(seen.second, 0);
    EXPECT_EQ(personCount(), 1);
    EXPECT_EQ(await(reader().run([] { return personCount(); })), 1);
}

// A restore closes the owner and puts another file in place: the reader reads that one.
TEST_F(DatabaseReaderTest, AfterTheOwnerOpensTheFileAgainTheReaderReadsTheNewOne)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Eski Kişi"), QStringLiteral("calisan")));
    EXPECT_EQ(await(reader().run([] { return personCount(); })), 1);

    const QString path = db().dbFilePath();
    db().close();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + suffix);
    }

    EXPECT_EQ(await(reader().run([] { return personCount(); })), 0);
}
