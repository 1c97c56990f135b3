#include "models/app_user.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "utils/clock.h"

namespace {

// Mixed in front of every hash; the same in every installation, and part of the stored
// format, so changing it would lock every account out.
constexpr char kPinPrefix[] = "zandor:";
constexpr int kSecureIterations = 10000;
constexpr int kSaltBytes = 16;
const QString kSecureTag = QStringLiteral("v2");

}  // namespace

AppUser::AppUser(QString username_, QString pinHash_, QString role_,
                 std::optional<qint64> employeeId_, std::optional<QString> department_)
    : username(std::move(username_)),
      pinHash(std::move(pinHash_)),
      role(std::move(role_)),
      employeeId(employeeId_),
      department(std::move(department_)),
      createdAt(Clock::nowMs())
{}

AppUser AppUser::fromMap(const MapReader& map)
{
    AppUser u;
    u.id = map.optInt("id");
    u.username = map.text("username");
    u.pinHash = map.text("pinHash");
    u.role = map.text("role", QStringLiteral("personel"));
    u.employeeId = map.optInt("employeeId");
    u.department = map.optText("department");
    // Any stored value other than 0 is an active account.
    u.active = map.real("active", 1) != 0;
    u.createdAt = map.integer("createdAt");
    return u;
}

RecordMap AppUser::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("username"), username);
    m.putText(QStringLiteral("pinHash"), pinHash);
    m.putText(QStringLiteral("role"), role);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putText(QStringLiteral("department"), department);
    m.putBool(QStringLiteral("active"), active);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

QString AppUser::toHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QString AppUser::randomHex()
{
    QByteArray bytes(kSaltBytes, Qt::Uninitialized);
    // The system generator draws from the operating system's cryptographic source.
    QRandomGenerator* source = QRandomGenerator::system();
    for (char& byte : bytes) {
        byte = static_cast<char>(source->bounded(256));
    }
    return toHex(bytes);
}

QString AppUser::hashPin(const QString& username, const QString& pin)
{
    const QByteArray input = QByteArray(kPinPrefix) + username.toUtf8() + ':' + pin.toUtf8();
    return toHex(QCryptographicHash::hash(input, QCryptographicHash::Sha256));
}

QString AppUser::hashPinSecure(const QString& username, const QString& pin,
                               const std::optional<QString>& saltHex)
{
    const QString salt = saltHex ? *saltHex : randomHex();
    const QByteArray first =
        QByteArray(kPinPrefix) + username.toUtf8() + ':' + pin.toUtf8() + ':' + salt.toUtf8();
    QByteArray digest = QCryptographicHash::hash(first, QCryptographicHash::Sha256);
    for (int i = 1; i < kSecureIterations; ++i) {
        digest = QCryptographicHash::hash(digest, QCryptographicHash::Sha256);
    }
    return kSecureTag + QLatin1Char(':') + salt + QLatin1Char(':') + toHex(digest);
}

bool AppUser::verifyPinSecure(const QString& username, const QString& pin, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts.first() != kSecureTag) {
        return false;
    }
    return constantTimeEquals(hashPinSecure(username, pin, parts.at(1)), stored);
}

bool AppUser::isSecureHash(const QString& stored)
{
    return stored.startsWith(kSecureTag + QLatin1Char(':'));
}

bool AppUser::verifyPin(const QString& username, const QString& pin, const QString& stored)
{
    if (isSecureHash(stored)) {
        return verifyPinSecure(username, pin, stored);
    }
    return constantTimeEquals(hashPin(username, pin), stored);
}

bool AppUser::constantTimeEquals(const QString& a, const QString& b)
{
    // Looks at every character whatever the first difference, so the time taken does not
    // tell how much of a guessed hash was right.
    const qsizetype length = std::max(a.size(), b.size());
    char16_t difference = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t x = i < a.size() ? a.at(i).unicode() : 0;
        const char16_t y = i < b.size() ? b.at(i).unicode() : 0;
        difference |= static_cast<char16_t>(x ^ y);
    }
    return difference == 0;
}
