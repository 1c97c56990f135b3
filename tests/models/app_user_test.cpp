/*
 * Checks how user accounts are read from rows and how their PINs are hashed and verified. Two
 * stored forms exist side by side: a bare digest, and a "v2:" string that carries its own salt.
 * verifyPin accepts either form, while verifyPinSecure accepts only the salted one, so several
 * tests put the same stored value through both. Fixed salts and a fake clock make the results
 * repeatable.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "models/app_user.h"
#include "support/fake_clock.h"

namespace {

// 32 hex digits, the same shape that randomHex() produces, so hashes made with it can be compared
// with fixed text.
const QString kSalt = QStringLiteral("00112233445566778899aabbccddeeff");

}  // namespace

TEST(AppUser, RowReadsWithItsDefaults)
{
    struct Case {
        const char* name;
        QVariantMap row;
        QString role;
        bool active;
    };
    // Only 0 switches an account off; a missing value, 1 and even 2 all read as active.
    const Case cases[] = {
        {"no role, no active", {{"username", "ali"}}, "personel", true},
        {"active 0", {{"username", "ali"}, {"role", "sef"}, {"active", 0}}, "sef", false},
        {"active 1", {{"username", "ali"}, {"active", 1}}, "personel", true},
        {"active 2", {{"username", "ali"}, {"active", 2}}, "personel", true},
    };
    for (const Case& c : cases) {
        const AppUser u = readRecord<AppUser>(c.row);
        EXPECT_EQ(u.role, c.role) << c.name;
        EXPECT_EQ(u.active, c.active) << c.name;
        EXPECT_EQ(u.createdAt, 0) << c.name;
        EXPECT_FALSE(u.department.has_value()) << c.name;
    }
}

TEST(AppUser, NewAccountIsActiveAndWritesItAsOne)
{
    // The clock has to be replaced before the account is built, because the constructor stamps
    // createdAt.
    FakeClock clock(1700000000000);
    AppUser u(QStringLiteral("ayse"), QStringLiteral("h"), QStringLiteral("sef"), 4,
              QStringLiteral("santiye"));
    EXPECT_TRUE(u.active);
    EXPECT_EQ(u.createdAt, 1700000000000);
    const RecordMap m = u.toMap();
    EXPECT_EQ(m.value(u"active").toLongLong(), 1);
    EXPECT_EQ(readRecord<AppUser>(m), u);
}

TEST(AppUser, HashesMatchTheStoredFormats)
{
    // Known answers: stored accounts of earlier installations must keep logging in.
    EXPECT_EQ(AppUser::hashPin(QStringLiteral("ayşe"), QStringLiteral("1234")),
              QStringLiteral("84d5b248d4c54911e2717f2eb141f228fa1da1953f66bec2f4de72def225b3b5"));
    const QString v2 =
        AppUser::hashPinSecure(QStringLiteral("ayşe"), QStringLiteral("1234"), kSalt);
    EXPECT_EQ(v2,
              QStringLiteral("v2:00112233445566778899aabbccddeeff:"
                             "4f3e116254493d95040169820abce276e0af8269e5ef4a0b3a9d7421384a5a0d"));
    // The length adds up as 3 for "v2:", 32 for the salt, 1 for the colon and 64 for the digest.
    EXPECT_EQ(v2.size(), 100);
}

TEST(AppUser, SecureHashVerifiesOnlyTheRightPinAndName)
{
    const QString stored =
        AppUser::hashPinSecure(QStringLiteral("ali"), QStringLiteral("4321"), kSalt);
    struct Case {
        const char* name;
        QString username;
        QString pin;
        bool matches;
    };
    // The name takes part in the hash exactly as typed: neither a different case nor a leading
    // space is normalised away. Changing that would lock out accounts whose hashes are already
    // stored.
    const Case cases[] = {
        {"right pin", "ali", "4321", true},       {"wrong pin", "ali", "4322", false},
        {"empty pin", "ali", "", false},          {"other case", "Ali", "4321", false},
        {"leading space", " ali", "4321", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppUser::verifyPinSecure(c.username, c.pin, stored), c.matches) << c.name;
        EXPECT_EQ(AppUser::verifyPin(c.username, c.pin, stored), c.matches) << c.name;
    }
}

// Without a salt argument each call draws a fresh one, so equal inputs give different strings.
// Both still verify because the salt is read back from the stored value.
TEST(AppUser, FreshSaltsDifferAndBothVerify)
{
    const QString a = AppUser::hashPinSecure(QStringLiteral("ali"), QStringLiteral("1111"));
    const QString b = AppUser::hashPinSecure(QStringLiteral("ali"), QStringLiteral("1111"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(AppUser::verifyPinSecure(QStringLiteral("ali"), QStringLiteral("1111"), a));
    EXPECT_TRUE(AppUser::verifyPinSecure(QStringLiteral("ali"), QStringLiteral("1111"), b));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(AppUser::randomHex())
                    .hasMatch());
}

TEST(AppUser, LegacyHashStillVerifiesThroughTheEitherFormCheck)
{
    const QString legacy = AppUser::hashPin(QStringLiteral("veli"), QStringLiteral("0000"));
    // The older form is the 64-digit digest alone, with no prefix or salt.
    EXPECT_EQ(legacy.size(), 64);
    EXPECT_TRUE(AppUser::verifyPin(QStringLiteral("veli"), QStringLiteral("0000"), legacy));
    EXPECT_FALSE(AppUser::verifyPin(QStringLiteral("veli"), QStringLiteral("0001"), legacy));
    EXPECT_FALSE(AppUser::verifyPin(QStringLiteral("Veli"), QStringLiteral("0000"), legacy));
    // The secure check alone never accepts the legacy form.
    EXPECT_FALSE(AppUser::verifyPinSecure(QStringLiteral("veli"), QStringLiteral("0000"), legacy));
}

TEST(AppUser, MalformedSecureHashesNeverVerify)
{
    const QString good = AppUser::hashPinSecure(QStringLiteral("ali"), QStringLiteral("1"), kSalt);
    // In order: no digest field, an empty digest, a surplus fourth field, an unknown version and
    // an empty string. good.mid(2) drops only "v2", so the version is the sole difference in that
    // case.
    const QString malformed[] = {
        QStringLiteral("v2:") + kSalt,
        QStringLiteral("v2:") + kSalt + QStringLiteral(":"),
        good + QStringLiteral(":x"),
        QStringLiteral("v3") + good.mid(2),
        QString(),
    };
    for (const QString& stored : malformed) {
        EXPECT_FALSE(AppUser::verifyPinSecure(QStringLiteral("ali"), QStringLiteral("1"), stored))
            << stored.toStdString();
        // The either-form check must refuse them too, so a damaged salted value cannot match by
        // way of the older form.
        EXPECT_FALSE(AppUser::verifyPin(QStringLiteral("ali"), QStringLiteral("1"), stored))
            << stored.toStdString();
    }
}
