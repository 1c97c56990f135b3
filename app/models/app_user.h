#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "models/record_fields.h"

class PinHasher;

// A user account (table `app_users`): a person other than the owner who logs in to the office
// machine or takes over this machine's local profile. No account at all means the owner.
class AppUser {
public:
    AppUser() = default;
    AppUser(QString username, QString pinHash, QString role = QStringLiteral("personel"),
            std::optional<qint64> employeeId = std::nullopt,
            std::optional<QString> department = std::nullopt);

    std::optional<qint64> id;
    // Unique; looked up exactly, case and spaces included.
    QString username;
    // The legacy form or the "v2:" form.
    QString pinHash;
    QString role = QStringLiteral("personel");
    // The person record that stands for this user.
    std::optional<qint64> employeeId;
    std::optional<QString> department;
    // An inactive account cannot log in.
    bool active = true;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<AppUser>& fields();
    static AppUser fromMap(const MapReader& map);
    RecordMap toMap() const;

    // The legacy hash: hex SHA-256 of the prefix, username, ":" and PIN. Kept so that stored
    // accounts still log in.
    static QString hashPin(const QString& username, const QString& pin);
    // The "v2:" hash: salted and iterated; a fresh random salt when none is given.
    static QString hashPinSecure(const QString& username, const QString& pin,
                                 const std::optional<QString>& saltHex = std::nullopt);
    // True only for a "v2:" hash that matches.
    static bool verifyPinSecure(const QString& username, const QString& pin, const QString& stored);
    // Checks a PIN against a stored hash of either form.
    static bool verifyPin(const QString& username, const QString& pin, const QString& stored);
    static bool isSecureHash(const QString& stored);

    // 16 bytes from the system's secure random source as 32 hexadecimal digits.
    static QString randomHex();
    static QString toHex(const QByteArray& bytes);

    bool operator==(const AppUser& other) const = default;

private:
    static const PinHasher& hasher();
};
