/*
 * Runs the PIN lock on top of the preference store, holding no lock state in memory, so counts and
 * waits outlast a restart. setPin() stores the hashes and switches the lock on; verifyPin() first
 * asks retryWaitSeconds() and hands a wrong PIN to countFailure(), which sets the next wait. A
 * correct PIN, a new PIN and disable() each clear the count and the wait. Biometric checks go
 * through a native channel instead and leave the count alone.
 */
#include "services/app_lock_service.h"

#include <QRandomGenerator>
#include <QVariantMap>

#include <algorithm>

#include "app_entry.h"
#include "services/native_channel.h"
#include "utils/clock.h"
#include "utils/pin_hasher.h"
#include "utils/preference_store.h"

namespace {

constexpr int kGroups = 3;
constexpr int kGroupLength = 4;

// Part of the stored format, and different from the accounts' prefix so that a lock hash
// never verifies as an account's.
const PinHasher& hasher()
{
    static const PinHasher hasher(QByteArrayLiteral("kelpo:"));
    return hasher;
}

PreferenceStore& store()
{
    return PreferenceStore::instance();
}

bool readFlag(const QString& key)
{
    return store().getBool(key).value_or(false);
}

NativeChannel localAuth()
{
    return NativeChannel(QString::fromLatin1(OrvantaChannels::kLocalAuth));
}

// A failed call and an answer of false look the same to the caller.
bool askTrue(const QString& method, const QVariantMap& arguments = {})
{
    const OrvantaChannelReply reply = localAuth().tryCall(method, arguments);
    return reply.ok && reply.value.toBool();
}

}  // namespace

bool AppLockService::isEnabled()
{
    return readFlag(kEnabledKey);
}

QString AppLockService::setPin(const QString& pin)
{
    // The hash is written before the flag, so an interruption between the two does not switch on a
    // lock that has no PIN to match.
    store().setString(kPinHashKey, hasher().secureHash(pin));
    store().setBool(kEnabledKey, true);
    const QString code = makeRecoveryCode();
    // Hashed in its normalised form because verifyRecoveryCode() normalises what is typed; a hash
    // of the code with its "-" would never match.
    store().setString(kRecoveryHashKey, hasher().secureHash(normalizeRecoveryCode(code)));
    store().remove(kFailedAttemptsKey);
    store().remove(kRetryAtKey);
    return code;
}

bool AppLockService::verifyPin(const QString& pin)
{
    const std::optional<QString> stored = store().getString(kPinHashKey);
    if (!stored) {
        return false;
    }
    // Tested before the hash, so even the right PIN is refused during a wait, and tries made
    // meanwhile are not counted and do not lengthen it.
    if (retryWaitSeconds() > 0) {
        return false;
    }
    if (!hasher().verify(pin, *stored)) {
        countFailure();
        return false;
    }
    // A legacy hash can be replaced only here, while the PIN is at hand in clear and known to
    // match.
    if (!PinHasher::isSecureHash(*stored)) {
        store().setString(kPinHashKey, hasher().secureHash(pin));
    }
    store().remove(kFailedAttemptsKey);
    store().remove(kRetryAtKey);
    return true;
}

void AppLockService::countFailure()
{
    const qint64 failures = store().getInt(kFailedAttemptsKey).value_or(0) + 1;
    store().setInt(kFailedAttemptsKey, failures);
    if (failures <= kFreeAttempts) {
        return;
    }
    // Doubles with every further wrong PIN: 30 s, 60 s, 120 s, … up to a quarter of an hour.
    const qint64 doublings = std::min<qint64>(failures - kFreeAttempts - 1, 10);
    // The 6th wrong PIN has 0 doublings and waits 30 s, the 10th has 4 and waits 480 s, and the
    // 11th would reach 960 s but is held at 900. The limit of 10 doublings keeps the shift small
    // however high the count climbs.
    const qint64 seconds =
        std::min<qint64>(qint64(kFirstWaitSeconds) << doublings, kLongestWaitSeconds);
    // The count stays when the wait runs out, so the next wrong PIN earns the next longer wait
    // rather than five free tries.
    store().setInt(kRetryAtKey, Clock::nowMs() + seconds * 1000);
}

int AppLockService::retryWaitSeconds()
{
    const std::optional<qint64> retryAt = store().getInt(kRetryAtKey);
    if (!retryAt) {
        return 0;
    }
    const qint64 now = Clock::nowMs();
    qint64 left = *retryAt - now;
    if (left <= 0) {
        return 0;
    }
    // More than the longest wait is left only when the clock was set back: from now on it
    // counts as the longest wait, stored, so the PIN works again once that has passed.
    constexpr qint64 kLongestMs = qint64(kLongestWaitSeconds) * 1000;
    if (left > kLongestMs) {
        left = kLongestMs;
        store().setInt(kRetryAtKey, now + left);
    }
    // Rounded up, so 1 ms left still gives 1; rounding down would give 0, which verifyPin() takes
    // as the end of the wait.
    return int((left + 999) / 1000);
}

QString AppLockService::waitMessage(int seconds)
{
    return QStringLiteral("Çok fazla yanlış deneme — %1 saniye sonra tekrar dene.").arg(seconds);
}

bool AppLockService::hasRecoveryCode()
{
    return store().contains(kRecoveryHashKey);
}

bool AppLockService::verifyRecoveryCode(const QString& code)
{
    const std::optional<QString> stored = store().getString(kRecoveryHashKey);
    if (!stored) {
        return false;
    }
    return hasher().verify(normalizeRecoveryCode(code), *stored);
}

QString AppLockService::normalizeRecoveryCode(const QString& code)
{
    QString normalized;
    // "abcd-efgh jklm" becomes "ABCDEFGHJKLM", so case, blanks and dashes do not matter when the
    // code is typed.
    for (const QChar c : code.trimmed().toUpper()) {
        if (!c.isSpace() && c != QLatin1Char('-')) {
            normalized.append(c);
        }
    }
    return normalized;
}

QString AppLockService::makeRecoveryCode()
{
    QRandomGenerator* source = QRandomGenerator::system();
    QStringList groups;
    for (int g = 0; g < kGroups; ++g) {
        QString group;
        for (int i = 0; i < kGroupLength; ++i) {
            // bounded() excludes its upper limit, so the index stays within the alphabet's 32
            // characters.
            group.append(kRecoveryAlphabet.at(int(source->bounded(kRecoveryAlphabet.size()))));
        }
        groups.append(group);
    }
    return groups.join(QLatin1Char('-'));
}

void AppLockService::disable()
{
    store().remove(kPinHashKey);
    store().remove(kRecoveryHashKey);
    store().setBool(kEnabledKey, false);
    // setPin() does not touch this flag, so clearing it here makes a lock set up later start
    // without biometrics.
    store().setBool(kBiometricKey, false);
    store().remove(kFailedAttemptsKey);
    store().remove(kRetryAtKey);
}

bool AppLockService::isBiometricEnabled()
{
    return readFlag(kBiometricKey);
}

void AppLockService::setBiometric(bool enabled)
{
    store().setBool(kBiometricKey, enabled);
}

bool AppLockService::canUseBiometrics()
{
    return askTrue(QStringLiteral("isDeviceSupported")) &&
           askTrue(QStringLiteral("canCheckBiometrics"));
}

// Does not read the stored biometric flag; a caller has to ask isBiometricEnabled() itself.
bool AppLockService::authenticateBiometric()
{
    return askTrue(QStringLiteral("authenticate"),
                   {
                       {QStringLiteral("localizedReason"),
                        QStringLiteral("Orvanta kilidini açmak için doğrula")},
                       {QStringLiteral("useErrorDialogs"), false},
                       {QStringLiteral("stickyAuth"), true},
                       {QStringLiteral("sensitiveTransaction"), true},
                       {QStringLiteral("biometricOnly"), true},
                   });
}

QString AppLockService::hashSecret(const QString& secret, const QString& saltHex)
{
    return hasher().secureHash(secret, saltHex);
}

QString AppLockService::legacyHash(const QString& secret)
{
    return hasher().legacyHash(secret);
}
