// Clients writing persons through the office server, with the office's own state of persons
// beside it as the office machine has it: the office reads its list again on the database
// reader after the answer, never on the window's thread inside the request, and a run of writes
// reads it a few times, not once a write. Real server and client on 127.0.0.1, a real database.
#include <QJsonObject>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "server/server_fixture.h"

namespace {

QStringList namesOf(const QList<Employee>& persons)
{
    QStringList names;
    for (const Employee& person : persons) {
        names.append(person.fullName);
    }
    return names;
}

}  // namespace

class OfficeRefreshTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        kept = addPerson(QStringLiteral("Ayşe Yılmaz"));
        gone = addPerson(QStringLiteral("Veli Kara"));
        state = std::make_unique<AppState>();
        valueOf(state->load());
        token = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    }
    void TearDown() override
    {
        state.reset();
        DataRepository::setInstance(nullptr);
        ServerFixture::TearDown();
    }

    std::unique_ptr<AppState> state;
    QString token;
    qint64 kept = 0;
    qint64 gone = 0;
};

TEST_F(OfficeRefreshTest, AClientsPersonWritesAreReadBackOnTheReaderAfterTheirAnswers)
{
    const QStringList before = namesOf(state->employees());
    DatabaseReader& reader = DatabaseHelper::instance().reader();
    // The office's reader is busy with a long read of a screen meanwhile.
    QSemaphore busy;
    reader.run([&busy] {
        busy.acquire();
        return 0;
    });
    const int readsBefore = reader.readCount();

    struct Write {
        QByteArray method;
        QString path;
        QJsonObject body;
    };
    const Write writes[] = {
        {"POST",
         QStringLiteral("/employees"),
         {{QStringLiteral("fullName"), QStringLiteral("Yeni Usta")},
          {QStringLiteral("role"), QStringLiteral("calisan")}}},
        {"PUT",
         QStringLiteral("/employees/%1").arg(kept),
         {{QStringLiteral("fullName"), QStringLiteral("Ayşe Demir")},
          {QStringLiteral("role"), QStringLiteral("calisan")}}},
        {"DELETE", QStringLiteral("/employees/%1").arg(gone), {}},
    };
    for (const Write& write : writes) {
        const ServerClient::Result answer =
            client().call(write.method, write.path, token, write.body);
        EXPECT_EQ(answer.status, 200) << write.method.constData() << " " << answer.body.constData();
        // Answered before the office has read its persons again.
        EXPECT_EQ(namesOf(state->employees()), before) << write.method.constData();
    }

    busy.release();
    ASSERT_TRUE(waitFor([&] {
        const QStringList names = namesOf(state->employees());
        return names.contains(QStringLiteral("Yeni Usta")) &&
               names.contains(QStringLiteral("Ayşe Demir")) &&
               !names.contains(QStringLiteral("Veli Kara"));
    }));
    EXPECT_FALSE(state->error().has_value());
    // The writes announced while a read was under way are read once more, together.
    const int reads = reader.readCount() - readsBefore;
    EXPECT_GE(reads, 1);
    EXPECT_LE(reads, 2);
}
