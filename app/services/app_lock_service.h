#pragma once

#include <QString>

// The optional PIN lock of the program, kept in the preference store under `lock_*` keys:
// whether it is on, the PIN's hash, the hash of a one-time recovery code, whether the
// biometric check may unlock, and the count of wrong PINs with the wait they earned. The PIN
// and the recovery code are never stored in clear.
class AppLockService {
public:
    static inline const QString kEnabledKey = QStringLiteral("lock_enabled");
    static inline const QString kPinHashKey = QStringLiteral("lock_pin_hash");
    static inline const QString kRecoveryHashKey = QStringLiteral("lock_recovery_hash");
    static inline const QString kBiometricKey = QStringLiteral("lock_biometric");
    static inline const QString kFailedAttemptsKey = QStringLiteral("lock_failed_attempts");
    static inline const QString kRetryAtKey = QStringLiteral("lock_retry_at");

    // Wrong PINs answered at once; every one after these earns a wait.
    static constexpr int kFreeAttempts = 5;
    static constexpr int kFirstWaitSeconds = 30;
    static constexpr int kLongestWaitSeconds = 15 * 60;
    static inline const QString kRecoveryAlphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

    static bool isEnabled();
    // Stores the PIN's hash, switches the lock on, replaces the recovery code and the count
    // of wrong PINs. Answers the new recovery code, which is shown once and never stored.
    static QString setPin(const QString& pin);
    // Compares against the stored PIN and upgrades a legacy hash on a match. A wrong PIN is
    // counted; while an earned wait runs, every PIN is refused unchecked.
    static bool verifyPin(const QString& pin);
    // Whole seconds left of the wait earned by wrong PINs; 0 when a PIN may be tried.
    static int retryWaitSeconds();
    // The line shown for a running wait.
    static QString waitMessage(int seconds);

    static bool hasRecoveryCode();
    // Compares the normalised code against the stored recovery hash.
    static bool verifyRecoveryCode(const QString& code);
    // Trimmed, upper case, without whitespace or "-".
    static QString normalizeRecoveryCode(const QString& code);
    // Three groups of four from the alphabet, joined by "-".
    static QString makeRecoveryCode();

    // Switches the lock and the biometric check off and removes both hashes.
    static void disable();

    static bool isBiometricEnabled();
    static void setBiometric(bool enabled);
    // Through the host's biometric channel; false on any failure.
    static bool canUseBiometrics();
    static bool authenticateBiometric();

    // The stored forms, with a given salt, for checking against an independent computation.
    static QString hashSecret(const QString& secret, const QString& saltHex);
    static QString legacyHash(const QString& secret);

private:
    static void countFailure();
};
