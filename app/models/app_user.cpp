/*
 * Holds the account record and the hashing of its PIN. Rows pass through one field table, in which
 * the active flag has its own reader and writer. The PIN functions join username and PIN into one
 * text and hand it to a shared hasher, so a hash belongs to one username and PIN together.
 */
#include "models/app_user.h"

#include "utils/clock.h"
#include "utils/pin_hasher.h"

namespace {

// Unlike other truth values, any stored value other than 0 is an active account.
void readActive(const MapReader& map, const char* key, AppUser& user)
{
    // Read as a number with 1 as the fallback, so a row without the value counts as active; 2 is
    // active as well, and only 0 switches the account off.
    user.active = map.real(key, 1) != 0;
}

QVariant writeActive(const AppUser& user)
{
    return RecordMap::truthValue(user.active);
}

}  // namespace

// Takes the finished hash and stores it as given; the PIN itself must go through a hash function
// first.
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

// One instance serves both hashing and checking, so the two sides put the same prefix in front.
const PinHasher& AppUser::hasher()
{
    // Mixed in front of every hash; the same in every installation, and part of the stored
    // format, so changing it would lock every account out.
    static const PinHasher hasher(QByteArrayLiteral("zandor:"));
    return hasher;
}

QString AppUser::toHex(const QByteArray& bytes)
{
    return PinHasher::toHex(bytes);
}

QString AppUser::randomHex()
{
    return PinHasher::randomHex();
}

// For "ali" and "1234" the hashed text is "ali:1234". Since the username is part of it, renaming
// an account calls for a new hash.
QString AppUser::hashPin(const QString& username, const QString& pin)
{
    return hasher().legacyHash(username + QLatin1Char(':') + pin);
}

QString AppUser::hashPinSecure(const QString& username, const QString& pin,
                               const std::optional<QString>& saltHex)
{
    return hasher().secureHash(username + QLatin1Char(':') + pin, saltHex);
}

// Joins the text exactly as hashPinSecure does; a change to one must be made in the other, or
// stored hashes stop matching.
bool AppUser::verifyPinSecure(const QString& username, const QString& pin, const QString& stored)
{
    return hasher().verifySecure(username + QLatin1Char(':') + pin, stored);
}

bool AppUser::isSecureHash(const QString& stored)
{
    return PinHasher::isSecureHash(stored);
}

bool AppUser::verifyPin(const QString& username, const QString& pin, const QString& stored)
{
    return hasher().verify(username + QLatin1Char(':') + pin, stored);
}
