/*
 * Lists, files and decides approval requests. handle picks the action by method and segment count;
 * a new request goes through filed, which cleans and checks the body before the insert, while a
 * decision goes through decide, which checks role and body types before the database call.
 * Refusals travel as exceptions, so nothing is stored once a check has failed.
 */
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
#include "utils/moved_on_error.h"

namespace {

// The fields that only a decision writes (and the times of filing); no account's body sets them.
const char* const kDecisionKeys[] = {"durum",  "decidedAt",      "decidedBy",   "redNotu",
                                     "bookId", "linkedRecordId", "requestedAt", "createdAt"};

// Strings and other non-numbers become -1 and fail, and so do fractions. With a count of 3, the
// numbers 0, 1 and 2 pass, while 3, 1.5 and the text "2" do not.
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

// Each given day must be a real date, even when the other is absent. The order is compared only
// when both are there, and equal days pass as a leave of one day.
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
        // An account without a person has no requests of its own, so it gets an empty list and not
        // an error.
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
    // A new request is pending, also the owner's: it is decided only through its decision,
    // which books what it grants.
    QJsonObject fields = body;
    // Dropped silently, not refused: a body that sends "durum" is still filed, just without it.
    for (const char* key : kDecisionKeys) {
        fields.remove(QLatin1String(key));
    }
    // The indexes are checked on the raw JSON, before readRecord turns the body into a typed
    // request.
    checkIndex(fields, "tur", kOnayTuruCount, QStringLiteral("Geçersiz talep türü"));
    checkIndex(fields, "leaveTypeIndex", LeaveTypes::kCount, QStringLiteral("Geçersiz izin türü"));
    OnayTalebi talep = readRecord<OnayTalebi>(fields).filedAt(Clock::nowMs());
    ServerRequest::requireAmounts(talep);
    // An advance or an expense asks for at least one kuruş, as the request form does.
    if (talep.tur != OnayTuru::izin) {
        ServerRequest::requirePositiveAmount(talep.amount);
    }
    checkLeaveDays(talep);
    // The account's person replaces whatever employeeId the body named, so nobody but the owner
    // can file for someone else. The owner's request keeps the person from the body.
    if (!UserRole::isPatron(user.role)) {
        if (!user.employeeId) {
            throw HttpError::badRequest(
                QStringLiteral("Bu hesap bir çalışana bağlı değil — Patron bağlamalı."));
        }
        talep.employeeId = *user.employeeId;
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
    // A missing or null decision passes this check and is read as index 0 further down. The error
    // is thrown ahead of the try block, so the handlers below do not turn it into a 400.
    if (!durum.isUndefined() && !durum.isNull() && !isIndexBelow(durum, kOnayDurumuCount)) {
        throw RecordRangeError(
            QStringLiteral("Geçersiz karar: %1").arg(durum.toVariant().toString()));
    }
    try {
        const QJsonValue book = body.value(QLatin1String("bookId"));
        const QJsonValue note = body.value(QLatin1String("redNotu"));
        std::optional<qint64> bookId;
        std::optional<QString> redNotu;
        // Only a whole number counts as a book: 3 and 3.0 give 3, while 2.5 and "3" are refused.
        // Missing or null leaves bookId empty, and the note below follows the same pattern for
        // text.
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
    } catch (const MovedOnError&) {
        // Decided already: 409 with the sentence, as the office's own screen says it.
        throw;
    } catch (const AppError& refusal) {
        throw HttpError::badRequest(refusal.message());
    }
    return ServerReply::ok();
}
