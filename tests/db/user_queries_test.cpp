/*
 * Checks how user accounts are stored, listed, looked up, changed and deleted through
 * helper.activity(), against the database behind the DatabaseHelper singleton. The fixture's add()
 * and person() put rows in, and the tests read them back as whole AppUser values, so a column lost
 * on the way shows up as a mismatch. Row counts are compared exactly, so a test relies on starting
 * with no accounts in the table.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

class UserQueriesTest : public TestEnvironment {
protected:
    AppUser add(const QString& name, const QString& role = QStringLiteral("personel"))
    {
        // The name goes into the hash as well as the PIN, so equal PINs of two users are hashed
        // from different input.
        return helper.activity().insertUser(
            AppUser(name, AppUser::hashPinSecure(name, QStringLiteral("1234")), role));
    }
    // A stored person an account may name.
    qint64 person(const QString& name)
    {
        // The id is dereferenced unchecked: insertEmployee has to return the record with its id
        // filled in.
        return *helper.persons().insertEmployee(Employee(name, QStringLiteral("calisan"))).id;
    }
    DatabaseHelper& helper = DatabaseHelper::instance();
};

TEST_F(UserQueriesTest, ListIsOrderedByUsernameAndRoundTrips)
{
    FakeClock clock(1700000000000);
    // Inserted first but expected last, so a list in insertion order would fail.
    AppUser zeynep(QStringLiteral("zeynep"), QStringLiteral("h1"), QStringLiteral("sef"),
                   person(QStringLiteral("Zeynep Ak")), QStringLiteral("santiye"));
    zeynep = helper.activity().insertUser(zeynep);
    const AppUser ali = add(QStringLiteral("ali"));
    const AppUser mert = add(QStringLiteral("mert"));
    ASSERT_TRUE(zeynep.id.has_value());

    const QList<AppUser> users = helper.activity().getUsers();
    ASSERT_EQ(users.size(), 3);
    EXPECT_EQ(users[0], ali);
    EXPECT_EQ(users[1], mert);
    EXPECT_EQ(users[2], zeynep);
}

TEST_F(UserQueriesTest, LookupIsExact)
{
    const AppUser ali = add(QStringLiteral("ali"));
    EXPECT_EQ(helper.activity().findUserByUsername(QStringLiteral("ali")), ali);
    // The last letter of "alı" is the dotless ı, a different letter from i; a lookup that folds
    // case or trims blanks would match one of these.
    for (const char* other : {"Ali", " ali", "ali ", "alı", ""}) {
        EXPECT_FALSE(helper.activity().findUserByUsername(QString::fromUtf8(other)).has_value())
            << other;
    }
}

TEST_F(UserQueriesTest, TakenNameFailsAndLeavesTheTableUnchanged)
{
    const AppUser first = add(QStringLiteral("ali"), QStringLiteral("sef"));
    // The role differs from the first account's, so the comparison below would also notice a row
    // that was overwritten instead of refused.
    EXPECT_THROW(add(QStringLiteral("ali"), QStringLiteral("patron")), DatabaseError);
    const QList<AppUser> users = helper.activity().getUsers();
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users.first(), first);
}

TEST_F(UserQueriesTest, UpdateWritesEveryColumnAndDeleteRemoves)
{
    AppUser u = add(QStringLiteral("veli"));
    u.pinHash = AppUser::hashPin(QStringLiteral("veli"), QStringLiteral("9999"));
    u.active = false;
    u.role = QStringLiteral("proje_muduru");
    u.department = QStringLiteral("muhasebe");
    u.employeeId = person(QStringLiteral("Veli Can"));
    helper.activity().updateUser(u);
    EXPECT_EQ(helper.activity().findUserByUsername(QStringLiteral("veli")), u);
    // Reads the raw column, so that a flag mapped wrongly in both directions cannot hide behind
    // the round trip above.
    EXPECT_EQ(helper.database()
                  .scalar(QStringLiteral("SELECT active FROM app_users WHERE id = ?"), {*u.id})
                  .toLongLong(),
              0);

    helper.activity().deleteUser(*u.id);
    EXPECT_FALSE(helper.activity().findUserByUsername(QStringLiteral("veli")).has_value());
    // Deleting the same id twice is an error and not a silent no-op.
    EXPECT_THROW(helper.activity().deleteUser(*u.id), RecordGoneError);
}
