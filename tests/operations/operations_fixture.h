#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "models/employee.h"
#include "server/orvo_server.h"
#include "support/db_probe.h"
#include "support/office_login.h"
#include "support/test_environment.h"

// The operations over a real database file, on the stand-alone program. A test may turn this
// process into a client of its own office server: the office's database is then this same
// file, so a refused write shows as a row left as it was.
class OperationsFixture : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    }
    void TearDown() override
    {
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    static int count(const QString& table) { return DbProbe::count(table); }
    static qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    // This process becomes a client logged in to its office server as a user of `role`.
    void becomeClient(const QString& role, std::optional<qint64> personId = std::nullopt)
    {
        ASSERT_TRUE(logInToOffice(QStringLiteral("istemci"), role, personId));
    }
};
