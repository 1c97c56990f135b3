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

// Unlike other truth values, any stored value other than 0 is an active account.
void readActive(const MapReader& map, const char* key, AppUser& user)
{
    user.active = map.real(key, 1) != 0;
}

QVariant writeActive(const AppUser& user)
{
    return RecordMap::truthValue(user.active);
}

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

const RecordFields<AppUser>& AppUser::fields()
{
    using F = RecordFields<AppUser>;
    static const F table(QStringLiteral("app_users"),
                         {
                             F::id(),
                             F::text("username", &AppUser::username),
                             F::text("pinHash", &AppUser::pinHash),
                             F::text("role", &AppUser::role, QStringLiteral("personel")),
                             F::optionalInteger("employeeId", &AppUser::employeeId),
                             F::optionalText("department", &AppUser::department),
                             F::custom("active", &readActive, &writeActive),
                             F::timeStamp("createdAt", &AppUser::createdAt),
                         });
    return table;
}

AppUser AppUser::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap AppUser::toMap() const
{
    return fields().write(*this);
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
