/*
 * Tests the app lock by calling AppLockService's static functions and looking at what they leave
 * in the preferences. Digests computed elsewhere pin the stored format, and a controllable clock
 * lets the waits after wrong PINs pass without real time. The biometric tests register a host
 * channel that answers from a flag. The state lies in preferences, clock and registry, so the
 * order of the calls within a test matters: most of them set a PIN before they check one.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "app_entry.h"
#include "services/app_lock_service.h"
#include "services/native_channel.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

// Made independently with Python's hashlib:
//   d = sha256(("kelpo:" + secret + ":" + salt).encode()).digest()
//   for _ in range(9999): d = sha256(d).digest()
//   "v2:" + salt + ":" + d.hex()
// and, for the legacy form, sha256(b"kelpo:2580").hexdigest().
const QString kPinSalt = QStringLiteral("00112233445566778899aabbccddeeff");
// The stored form of PIN 1234: version, 32 hex digits of salt and 64 of digest, separated by
// colons. The middle field has to stay equal to `kPinSalt`.
const QString kPinDigest = QStringLiteral(
    "v2:00112233445566778899aabbccddeeff:"
    "8374dd4cc040c3ec8a21ddded7403456b59343f1ff98fc6be508d29bc320dded");
const QString kCodeSalt = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
// Belongs to the recovery code K7PM3XQA9TZC, hashed in capitals and without separators.
const QString kCodeDigest = QStringLiteral(
    "v2:0f1e2d3c4b5a69788796a5b4c3d2e1f0:"
    "375262c2a66cb0b9bbf198787ec552890f763945384e535f119701bf0fcda488");
// The older form for PIN 2580: a bare digest with neither version nor salt, which is how it
// differs from the texts above.
const QString kLegacyDigest =
    QStringLiteral("fbb7d60220fc60c71eba347834450b32863b3841053552b6834823f43d382f9c");

// The host's biometric channel, answering as a machine that has (or lacks) the check.
class BiometricChannel : public OrvantaNativeChannel, public OrvantaChannelRegistry {
public:
    // Also serves as the reply to successful calls, so changing it alters both the availability
    // answer and the outcome of authentication.
    bool supported = false;
    // Overwritten by every call, so it describes the latest one only.
    QVariantMap lastArguments;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kLocalAuth); }
    void setListener(OrvantaChannelListener) override {}
    // Without support, `authenticate` fails with the not-available code, while any other method
    // succeeds with the value false. With support, every method answers true.
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        // Recorded before the outcome is decided, so refused calls leave their arguments too.
        lastArguments = arguments;
        if (method == QStringLiteral("authenticate") && !supported) {
            return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotAvailable),
                                                QStringLiteral("yok"));
        }
        return OrvantaChannelReply::success(supported);
    }
    // The object is registry and channel in one. The lookup is const but has to hand out a mutable
    // channel, hence the cast, which is valid because the test's object is not const. Other names
    // give null.
    OrvantaNativeChannel* channel(const QString& channelName) const override
    {
        return channelName == name() ? const_cast<BiometricChannel*>(this) : nullptr;
    }
    QStringList channelNames() const override { return {name()}; }
};

class AppLockServiceTest : public TestEnvironment {
protected:
    void TearDown() override
    {
        // The registered host is a local variable of the test body and is already destroyed here,
        // so the registry must let go of its pointer.
        NativeChannel::setRegistry(nullptr);
        TestEnvironment::TearDown();
    }
    // A missing key reads as an empty string.
    QString stored(const QString& key) { return preferences().value(key).toString(); }
};

}  // namespace

TEST_F(AppLockServiceTest, DigestsMatchAnIndependentComputation)
{
    EXPECT_EQ(AppLockService::hashSecret(QStringLiteral("1234"), kPinSalt), kPinDigest);
    EXPECT_EQ(AppLockService::hashSecret(QStringLiteral("K7PM3XQA9TZC"), kCodeSalt), kCodeDigest);
    EXPECT_EQ(AppLockService::legacyHash(QStringLiteral("2580")), kLegacyDigest);

    // The digest is stored directly, without `setPin`, so the check is tested against a value the
    // service did not make itself.
    preferences().setString(AppLockService::kPinHashKey, kPinDigest);
    EXPECT_TRUE(AppLockService::verifyPin(QStringLiteral("1234")));
    preferences().setString(AppLockService::kRecoveryHashKey, kCodeDigest);
    // Case and spaces are ignored: `k7pm 3xqa 9tzc` is compared as K7PM3XQA9TZC.
    EXPECT_TRUE(AppLockService::verifyRecoveryCode(QStringLiteral("k7pm 3xqa 9tzc")));
}

TEST_F(AppLockServiceTest, MalformedSecureTextsNeverMatch)
{
    // `section(':', 2)` cuts out the digest field. The texts are, in order: no digest, no salt, an
    // empty fourth field, an extra field, and an empty field between salt and digest.
    const QString malformed[] = {
        QStringLiteral("v2:") + kPinSalt,
        QStringLiteral("v2:") + kPinDigest.section(QLatin1Char(':'), 2),
        kPinDigest + QStringLiteral(":"),
        kPinDigest + QStringLiteral(":00"),
        QStringLiteral("v2:") + kPinSalt + QStringLiteral("::") + kPinDigest.section(':', 2),
    };
    for (const QString& text : malformed) {
        preferences().setString(AppLockService::kPinHashKey, text);
        // The PIN is the one the digest was made from, so only the broken format can be the cause
        // of the refusal.
        EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("1234"))) << text.toStdString();
        preferences().setString(AppLockService::kRecoveryHashKey, text);
        EXPECT_FALSE(AppLockService::verifyRecoveryCode(QStringLiteral("1234")))
            << text.toStdString();
    }
}

TEST_F(AppLockServiceTest, LegacyPinIsAcceptedOnceThenStoredInTheSaltedForm)
{
    EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("2580")));  // nothing stored
    preferences().setString(AppLockService::kPinHashKey, kLegacyDigest);
    EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("2581")));
    // A wrong PIN must leave the old form in place; replacing it then would store a digest of the
    // wrong PIN.
    EXPECT_EQ(stored(AppLockService::kPinHashKey), kLegacyDigest);
    // This success is what rewrites the stored text; the old form is gone afterwards.
    EXPECT_TRUE(AppLockService::verifyPin(QStringLiteral("2580")));
    const QString upgraded = stored(AppLockService::kPinHashKey);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^v2:[0-9a-f]{32}:[0-9a-f]{64}$"))
                    .match(upgraded)
                    .hasMatch())
        << upgraded.toStdString();
    EXPECT_TRUE(AppLockService::verifyPin(QStringLiteral("2580")));
}

TEST_F(AppLockServiceTest, SetPinSaltsFreshlyAndReplacesTheRecoveryCode)
{
    const QString first = AppLockService::setPin(QStringLiteral("1111"));
    const QString firstHash = stored(AppLockService::kPinHashKey);
    EXPECT_TRUE(AppLockService::isEnabled());
    // Three groups of four from an alphabet without I, O, 0 and 1, which are easily confused when
    // copied by hand.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    EXPECT_FALSE(preferences().keys().join(' ').contains(first));
    // The code is shown with dashes and in capitals but accepted in lower case with spaces, and
    // below with leading spaces.
    EXPECT_TRUE(AppLockService::verifyRecoveryCode(first.toLower().replace('-', ' ')));
    EXPECT_TRUE(AppLockService::verifyRecoveryCode(QStringLiteral("  ") + first.toLower()));

    const QString second = AppLockService::setPin(QStringLiteral("1111"));
    // The PIN is the same, so only a new salt can make the stored text differ.
    EXPECT_NE(stored(AppLockService::kPinHashKey), firstHash);
    EXPECT_TRUE(AppLockService::verifyPin(QStringLiteral("1111")));
    // Setting a PIN again invalidates the earlier code, even when the PIN itself did not change.
    EXPECT_FALSE(AppLockService::verifyRecoveryCode(first));
    EXPECT_TRUE(AppLockService::verifyRecoveryCode(second));
}

TEST_F(AppLockServiceTest, WrongPinsEarnAGrowingWaitAfterFive)
{
    FakeClock clock(1'700'000'000'000);
    AppLockService::setPin(QStringLiteral("4321"));
    // The free attempts are used up one by one, and none of them starts a wait; the sixth wrong
    // PIN below is the first to cost 30 seconds.
    for (int i = 0; i < AppLockService::kFreeAttempts; ++i) {
        EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("0000")));
        EXPECT_EQ(AppLockService::retryWaitSeconds(), 0) << i;
    }
    EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("0000")));
    EXPECT_EQ(AppLockService::retryWaitSeconds(), 30);
    // While the wait runs even the right PIN is refused, and the refusal is not counted.
    clock.advance(10'500);
    // 10.5 of the 30 seconds have passed, so 19.5 remain and are shown rounded up as 20. The count
    // stays at 6 because a refusal during the wait is not an attempt.
    EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("4321")));
    EXPECT_EQ(AppLockService::retryWaitSeconds(), 20);
    EXPECT_EQ(preferences().getInt(AppLockService::kFailedAttemptsKey), 6);

    // Now 30.5 seconds after the sixth failure, so the wait is over. The seventh wrong PIN is
    // judged again and doubles the wait to 60.
    clock.advance(20'000);
    EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("0000")));
    EXPECT_EQ(AppLockService::retryWaitSeconds(), 60);
    EXPECT_EQ(AppLockService::waitMessage(60),
              QStringLiteral("Çok fazla yanlış deneme — 60 saniye sonra tekrar dene."));

    // Exactly the full wait is enough. The right PIN then removes the counter, so the wrong one
    // after it is a first free attempt again.
    clock.advance(60'000);
    EXPECT_TRUE(AppLockService::verifyPin(QStringLiteral("4321")));
    EXPECT_FALSE(preferences().contains(AppLockService::kFailedAttemptsKey));
    EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("0000")));
    EXPECT_EQ(AppLockService::retryWaitSeconds(), 0);
}

// The wait is kept as a moment; a clock set back leaves it further away than any wait lasts.
TEST_F(AppLockServiceTest, AClockSetBackWaitsNoLongerThanTheLongestWait)
{
    struct Case {
        const char* name;
        // Given as a positive amount and negated on use. A year is 31,536,000,000 ms, which needs
        // 64 bits.
        qint64 setBackMs;
        int shownSeconds;
    };
    const Case cases[] = {
        {"aDay", 24LL * 3600 * 1000, AppLockService::kLongestWaitSeconds},
        {"aYear", 365LL * 24 * 3600 * 1000, AppLockService::kLongestWaitSeconds},
        // Set back by less than the longest wait, the earned wait only grows by as much.
        {"aMinute", 60'000, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the same moment with a new clock, undoing the shift of the round
        // before.
        FakeClock clock(1'700'000'000'000);
        AppLockService::setPin(QStringLiteral("4321"));
        // `<=` gives one failure more than the free attempts, which is what earns the first wait.
        for (int i = 0; i <= AppLockService::kFreeAttempts; ++i) {
            AppLockService::verifyPin(QStringLiteral("0000"));
        }
        ASSERT_EQ(AppLockService::retryWaitSeconds(), AppLockService::kFirstWaitSeconds);

        clock.advance(-c.setBackMs);
        // A minute back turns the 30 seconds into 30 + 60 = 90. A day or a year back would leave
        // far more, so the wait is cut to the longest one.
        EXPECT_EQ(AppLockService::retryWaitSeconds(), c.shownSeconds);
        EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("4321")));
        // One millisecond before the end still shows 1 second and still refuses. That the wait
        // ends after the shown time proves the limit shortens the wait itself, not just the
        // displayed number.
        clock.advance(qint64(c.shownSeconds) * 1000 - 1);
        EXPECT_EQ(AppLockService::retryWaitSeconds(), 1);
        EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("4321")));
        clock.advance(1);
        EXPECT_EQ(AppLockService::retryWaitSeconds(), 0);
        EXPECT_TRUE(AppLockService::verifyPin(QStringLiteral("4321")));
    }
}

TEST_F(AppLockServiceTest, DisableSwitchesEverythingOff)
{
    AppLockService::setPin(QStringLiteral("1234"));
    AppLockService::setBiometric(true);
    EXPECT_TRUE(AppLockService::isBiometricEnabled());
    AppLockService::disable();
    EXPECT_FALSE(AppLockService::isEnabled());
    EXPECT_FALSE(AppLockService::isBiometricEnabled());
    EXPECT_FALSE(AppLockService::hasRecoveryCode());
    EXPECT_FALSE(preferences().contains(AppLockService::kPinHashKey));
    // With the hash removed, even the PIN that was right before is refused.
    EXPECT_FALSE(AppLockService::verifyPin(QStringLiteral("1234")));
}

TEST_F(AppLockServiceTest, BiometricCheckGoesThroughTheHostChannel)
{
    EXPECT_FALSE(AppLockService::canUseBiometrics());  // no host at all
    BiometricChannel host;
    NativeChannel::setRegistry(&host);
    EXPECT_FALSE(AppLockService::canUseBiometrics());
    // The host's not-available failure arrives as a plain false.
    EXPECT_FALSE(AppLockService::authenticateBiometric());

    // Changed while the host stays registered: the next answer is true, so the earlier no was not
    // remembered.
    host.supported = true;
    EXPECT_TRUE(AppLockService::canUseBiometrics());
    EXPECT_TRUE(AppLockService::authenticateBiometric());
    EXPECT_EQ(host.lastArguments.value(QStringLiteral("localizedReason")).toString(),
              QStringLiteral("Orvanta kilidini açmak için doğrula"));
    EXPECT_TRUE(host.lastArguments.value(QStringLiteral("biometricOnly")).toBool());
    // A missing argument would read as false as well, so this only rules out that error dialogs
    // were asked for.
    EXPECT_FALSE(host.lastArguments.value(QStringLiteral("useErrorDialogs")).toBool());
}
