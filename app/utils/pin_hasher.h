#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The two stored forms of a short secret (a PIN, a recovery code): the legacy one-pass
// SHA-256 and the salted, iterated "v2:<salt>:<digest>" form. Each owner mixes in its own
// fixed prefix, so a hash of one kind never verifies as another.
class PinHasher {
public:
    explicit PinHasher(QByteArray prefix) : m_prefix(std::move(prefix)) {}

    // Hex SHA-256 of the prefix and the material.
    QString legacyHash(const QString& material) const;
    // "v2:", the salt, ":" and the digest of prefix + material + ":" + salt hashed 10,000
    // times; a fresh random salt when none is given.
    QString secureHash(const QString& material,
                       const std::optional<QString>& saltHex = std::nullopt) const;
    // True only for a "v2:" text of exactly three parts that matches.
    bool verifySecure(const QString& material, const QString& stored) const;
    // Checks against a stored hash of either form.
    bool verify(const QString& material, const QString& stored) const;

    static bool isSecureHash(const QString& stored);
    // 16 bytes from the system's secure random source as 32 hexadecimal digits.
    static QString randomHex();
    static QString toHex(const QByteArray& bytes);
    static bool constantTimeEquals(const QString& a, const QString& b);

private:
    QByteArray m_prefix;
};
