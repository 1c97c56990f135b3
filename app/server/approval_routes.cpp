#include "server/approval_routes.h"

#include <QJsonValue>

#include <cmath>

#include "db/database_helper.h"
#include "models/app_user.h"
#include "models/leave_type.h"
#include "models/onay_talebi.h"
#include "models/user_role.h"
#include "server/http_error.h"
#include "server/server_request.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"
#include "utils/clock.h"
#include "utils/day_key.h"

namespace {

// The fields that only a decision writes; another account's body cannot set them.
const char* const kDecisionKeys[] = {"durum",  "decidedAt",      "decidedBy",   "redNotu",
                                     "bookId", "linkedRecordId", "requestedAt", "createdAt"};

bool isIndexBelow(const QJsonValue& value, int count)
{
    const double number = value.toDouble(-1);
    return value.isDouble() && number >= 0 && number < count && std::floor(number) == number;
}

// A missing or null key passes; anything else must be an index below `count`.
void checkIndex(const QJsonObject& body, const char* key, int count, const QString& refusal)
{
    const QJsonValue value = body.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isNull() && !isIndexBelow(value, count)) {
        throw HttpError::badRequest(refusal);
    }
}

void checkLeaveDays(const OnayTalebi& talep)
{
    const HttpError invalid(400, QStringLiteral("İzin talebinde tarih aralığı geçersiz."));
    for (const std::optional<qint64>& day : {talep.leaveStartYmd, talep.leaveEndYmd}) {
        if (day && !DayKey::toDate(*day).isValid()) {
            throw invalid;
        }
    }
    if (talep.leaveStartYmd && talep.leaveEndYmd && *talep.leaveStartYmd > *talep.leaveEndYmd) {
        throw invalid;
    }
}

}  // namespace

ServerReply ApprovalRoutes::handle(const ServerRequest& request, const AppUser& user)
{
    ApprovalQueries& approvals = DatabaseHelper::instance().approvals();
    if (request.is("GET", 1)) {
        if (UserRole::isPatron(user.role)) {
            return ServerReply::records(approvals.getOnayTalepleri());
        }
        if (!user.employeeId) {
            return ServerReply::records(QList<OnayTalebi>());
        }
        return ServerReply::records(approvals.getOnayTalepleriByEmployee(*user.employeeId));
    }
    if (request.is("POST", 1)) {
        return ServerReply::record(
            approvals.insertOnayTalebi(filed(request.jsonObject(), user)).toMap());
    }
    if (request.is("PUT", 2)) {
        return decide(request, user);
    }
    throw HttpError::notFound();
}

OnayTalebi ApprovalRoutes::filed(const QJsonObject& body, const AppUser& user)
{
    const bool patron = UserRole::isPatron(user.role);
    QJsonObject fields = body;
    if (!patron) {
        for (const char* key : kDecisionKeys) {
            fields.remove(QLatin1String(key));
        }
    }
    checkIndex(fields, "tur", kOnayTuruCount, QStringLiteral("Geçersiz talep türü"));
    checkIndex(fields, "leaveTypeIndex", LeaveTypes::kCount, QStringLiteral("Geçersiz izin türü"));
    OnayTalebi talep = readRecord<OnayTalebi>(fields);
    talep.id.reset();
    ServerRequest::requireAmounts(talep);
    checkLeaveDays(talep);
    if (!patron) {
        if (!user.employeeId) {
            throw HttpError::badRequest(
                QStringLiteral("Bu hesap bir çalışana bağlı değil — Patron bağlamalı."));
        }
        talep.employeeId = *user.employeeId;
        talep.durum = OnayDurumu::beklemede;
        talep.requestedAt = Clock::nowMs();
        talep.createdAt = talep.requestedAt;
    }
    return talep;
}

ServerReply ApprovalRoutes::decide(const ServerRequest& request, const AppUser& user)
{
    if (!UserRole::isPatron(user.role)) {
        throw HttpError::forbidden(QStringLiteral("Bu bölüm sadece Patron içindir"));
    }
    const qint64 id = request.intSegment(1, QStringLiteral("Geçersiz id"));
    const QJsonObject body = request.jsonObject();
    const QJsonValue durum = body.value(QLatin1String("durum"));
    if (!durum.isUndefined() && !durum.isNull() && !isIndexBelow(durum, kOnayDurumuCount)) {
        throw RecordRangeError(
            QStringLiteral("Geçersiz karar: %1").arg(durum.toVariant().toString()));
    }
    try {
        const QJsonValue book = body.value(QLatin1String("bookId"));
        const QJsonValue note = body.value(QLatin1String("redNotu"));
        std::optional<qint64> bookId;
        std::optional<QString> redNotu;
        if (book.isDouble() && std::floor(book.toDouble()) == book.toDouble()) {
            bookId = book.toInteger();
        } else if (!book.isUndefined() && !book.isNull()) {
            throw FormatError(QStringLiteral("Geçersiz kasa: bookId bir tam sayı olmalı"));
        }
        if (note.isString()) {
            redNotu = note.toString();
        } else if (!note.isUndefined() && !note.isNull()) {
            throw FormatError(QStringLiteral("Geçersiz ret notu: redNotu bir metin olmalı"));
        }
        DatabaseHelper::instance().approvals().decideOnayTalebi(
            id, static_cast<OnayDurumu>(durum.toInt(0)), bookId, redNotu, user.username);
    } catch (const RecordGoneError&) {
        throw;
    } catch (const AppError& refusal) {
        throw HttpError::badRequest(refusal.message());
    }
    return ServerReply::ok();
}
