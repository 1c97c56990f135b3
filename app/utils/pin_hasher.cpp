/*
 * Makes and checks the stored hashes of short secrets. verify() looks at the tag at the front of
 * the stored text and picks the salted or the legacy form. Either way it hashes the given material
 * again and compares the whole texts; nothing is decoded back. The salted form carries its own
 * salt, so the stored text and the owner's prefix are enough to check it.
 */
#include "utils/pin_hasher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

// The count is not part of the stored text, so changing it makes every "v2" hash already stored
// fail to verify. The salt length can change, as verifying reads the salt from the text.
constexpr int kSecureIterations = 10000;
constexpr int kSaltBytes = 16;
const QString kSecureTag = QStringLiteral("v2");

}  // namespace

QString PinHasher::toHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QString PinHasher::randomHex()
{
    QByteArray bytes(kSaltBytes, Qt::Uninitialized);
    // The system generator draws from the operating system's cryptographic source.
    QRandomGenerator* source = QRandomGenerator::system();
    for (char& byte : bytes) {
        byte = static_cast<char>(source->bounded(256));
    }
    return toHex(bytes);
}

QString PinHasher::legacyHash(const QString& material) const
{
    const QByteArray input = m_prefix + material.toUtf8();
    return toHex(QCryptographicHash::hash(input, QCryptographicHash::Sha256));
}

QString PinHasher::secureHash(const QString& material, const std::optional<QString>& saltHex) const
{
    const QString salt = saltHex ? *saltHex : randomHex();
    // The salt goes in as its hexadecimal text, not as the bytes it stands for; decoding it first
    // would give another digest.
    const QByteArray first = m_prefix + material.toUtf8() + ':' + salt.toUtf8();
    QByteArray digest = QCryptographicHash::hash(first, QCryptographicHash::Sha256);
    // Starts at 1 because the hash above is the first of the rounds. Each further round takes the
    // raw 32-byte digest, not its hex text.
    for (int i = 1; i < kSecureIterations; ++i) {
        digest = QCryptographicHash::hash(digest, QCryptographicHash::Sha256);
    }
    return kSecureTag + QLatin1Char(':') + salt + QLatin1Char(':') + toHex(digest);
}

bool PinHasher::verifySecure(const QString& material, const QString& stored) const
{
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts.first() != kSecureTag) {
        return false;
    }
    // Hashing with the stored salt rebuilds the whole text, tag and salt included, so one
    // comparison covers all three parts.
    return constantTimeEquals(secureHash(material, parts.at(1)), stored);
}

bool PinHasher::verify(const QString& material, const QString& stored) const
{
    // A damaged text that still starts with the tag fails here and is not tried as a legacy hash.
    if (isSecureHash(stored)) {
        return verifySecure(material, stored);
    }
    return constantTimeEquals(legacyHash(material), stored);
}

bool PinHasher::isSecureHash(const QString& stored)
{
    return stored.startsWith(kSecureTag + QLatin1Char(':'));
}

bool PinHasher::constantTimeEquals(const QString& a, const QString& b)
{
    // Looks at every character whatever the first difference, so the time taken does not
    // tell how much of a guessed hash was right.
    const qsizetype length = std::max(a.size(), b.size());
    // Unequal lengths count as a difference from the start; the zeros that stand in for missing
    // characters could otherwise match real NUL characters.
    char16_t difference = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t x = i < a.size() ? a.at(i).unicode() : 0;
        const char16_t y = i < b.size() ? b.at(i).unicode() : 0;
        // Differences are only ever added, so a later match cannot clear an earlier mismatch.
        difference |= static_cast<char16_t>(x ^ y);
    }
    return difference == 0;
}
