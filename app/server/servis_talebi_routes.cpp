/*
 * Lists service requests on GET and changes a single one on POST, where the second path segment is
 * the request's id and the third picks the action. A change passes through assigned(), which loads
 * the record and checks the account, and then through the handler for the action, which refuses a
 * closed request, reads the body and writes. Nothing is kept between calls: the data comes from
 * DatabaseHelper, and every refusal leaves as an exception, HttpError for a refused request and
 * FormatError for a malformed body.
 */
#include "server/servis_talebi_routes.h"

#include <QJsonValue>

#include <cmath>

#include "db/database_helper.h"
#include "models/app_user.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/user_role.h"
#include "server/http_error.h"
#include "server/server_request.h"
#include "services/servis_talebi_changes.h"
#include "utils/app_error.h"
#include "utils/money.h"

namespace {

// A text, or none for a missing or null key; any other JSON type is a malformed body (500).
std::optional<QString> optionalText(const QJsonObject& body, const char* key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        throw FormatError(QStringLiteral("%1 bir metin olmalı").arg(QLatin1String(key)));
    }
    return value.toString();
}

// A number, or none for a missing or null key; `whole` also refuses a fraction.
std::optional<double> optionalNumber(const QJsonObject& body, const char* key, bool whole)
{
    const QJsonValue value = body.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    // JSON has one number type, so 3 and 3.0 both pass as whole, while 2.5 fails because its floor
    // is 2.
    if (!value.isDouble() || (whole && std::floor(value.toDouble()) != value.toDouble())) {
        throw FormatError(QStringLiteral("%1 bir sayı olmalı").arg(QLatin1String(key)));
    }
    return value.toDouble();
}

// A closed request stays closed, so it is never reopened and billed a second time.
void refuseClosed(const ServisTalebi& talep, const QString& text)
{
    if (ServisTalebiChanges::isClosed(talep)) {
        throw HttpError::badRequest(text);
    }
}

}  // namespace

ServerReply ServisTalebiRoutes::handle(const ServerRequest& request, const AppUser& user)
{
    if (request.is("GET", 1)) {
        QList<ServisTalebi> talepler = DatabaseHelper::instance().service().getServisTalepleri();
        if (UserRole::isPatron(user.role)) {
            return ServerReply::records(talepler);
        }
        // Without a linked person nothing is assigned to the account.
        talepler.removeIf([&user](const ServisTalebi& talep) {
            return !user.employeeId || talep.teknisyenId != user.employeeId;
        });
        return ServerReply::records(talepler);
    }
    if (request.is("POST", 3)) {
        // The action is matched before assigned() runs, so an unknown one falls through to the 404
        // at the end without the id being parsed or the database read.
        const QString action = request.segment(2);
        if (action == QLatin1String("durum")) {
            // assigned() is evaluated as an argument, so the checks of id, existence and account
            // are over before the handler looks at the closed state or the body.
            return changeDurum(assigned(request, user), request);
        }
        if (action == QLatin1String("parca")) {
            return addPart(assigned(request, user), request);
        }
        if (action == QLatin1String("foto")) {
            return addPhoto(assigned(request, user), request);
        }
    }
    throw HttpError::notFound();
}

ServisTalebi ServisTalebiRoutes::assigned(const ServerRequest& request, const AppUser& user)
{
    const qint64 id = request.intSegment(1, QStringLiteral("Geçersiz id"));
    std::optional<ServisTalebi> talep = DatabaseHelper::instance().service().getServisTalebi(id);
    // Existence is tested before ownership: an unknown id answers 404 to every account, and 403 is
    // left for a request that exists but belongs to someone else.
    if (!talep) {
        throw HttpError::notFound();
    }
    // An account without a linked person owns no request, whatever teknisyenId holds; only the
    // owner's role lets it past the next test.
    const bool own = user.employeeId && talep->teknisyenId == user.employeeId;
    if (!UserRole::isPatron(user.role) && !own) {
        throw HttpError::forbidden(QStringLiteral("Bu talep size atanmadı"));
    }
    return *talep;
}

ServerReply ServisTalebiRoutes::changeDurum(const ServisTalebi& talep, const ServerRequest& request)
{
    // Comes before the body is parsed, so a closed request answers 400 even when the body is
    // malformed.
    refuseClosed(talep, ServisTalebiChanges::kClosedDurum);
    const QJsonObject body = request.jsonObject();
    const std::optional<QString> name = optionalText(body, "durum");
    const std::optional<QString> note = optionalText(body, "not");
    ServisDurumu durum;
    // A missing or null "durum" leaves `name` empty, which equals neither state name and so ends
    // in the 400 below, as does any other state. A "durum" that is not a text has already thrown
    // in optionalText.
    if (name == servisDurumuName(ServisDurumu::devamEdiyor)) {
        durum = ServisDurumu::devamEdiyor;
    } else if (name == servisDurumuName(ServisDurumu::sahaTamamlandi)) {
        durum = ServisDurumu::sahaTamamlandi;
    } else {
        throw HttpError::badRequest(QStringLiteral(
            "Ağdan sadece \"devamEdiyor\" veya \"sahaTamamlandi\" durumuna geçilebilir"));
    }
    ServisTalebiChanges::setDurum(talep, durum, note);
    return ServerReply::ok();
}

ServerReply ServisTalebiRoutes::addPart(const ServisTalebi& talep, const ServerRequest& request)
{
    // Refused before the body is looked at.
    refuseClosed(talep, ServisTalebiChanges::kClosedForAdditions);
    const QJsonObject body = request.jsonObject();
    // The id must be whole because it is cast to an integer below, which would turn 2.5 into 2 and
    // pick another material. The quantity may have a fraction, such as 0.5.
    const std::optional<double> malzemeId = optionalNumber(body, "malzemeId", true);
    const std::optional<double> miktar = optionalNumber(body, "miktar", false);
    // Missing, null, zero and negative values end here with 400, whereas a value of the wrong JSON
    // type has already thrown FormatError.
    if (!malzemeId || !miktar || !(*miktar > 0)) {
        throw HttpError::badRequest(QStringLiteral("Geçersiz malzeme/miktar"));
    }
    DatabaseHelper& db = DatabaseHelper::instance();
    const std::optional<StokMalzeme> malzeme =
        db.stock().getStokMalzeme(static_cast<qint64>(*malzemeId));
    if (!malzeme) {
        throw HttpError::notFound(QStringLiteral("Malzeme bulunamadı"));
    }
    ServerRequest::requireAmount(*miktar);
    // The line total is checked as well as the quantity, since a quantity within range can still
    // give a total beyond it once multiplied by the price. Both checks must stay ahead of the
    // insert, so that a refused part leaves no row.
    ServerRequest::requireAmount(Money::lira(Money::lineKurus(*miktar, malzeme->salePrice)));
    // The price is taken from the stock record just read, and a price in the client's body is
    // never looked at.
    db.service().insertServisParcaKullanimi(
        ServisParcaKullanimi(*talep.id, *malzeme->id, *miktar, malzeme->salePrice));
    return ServerReply::ok();
}

ServerReply ServisTalebiRoutes::addPhoto(const ServisTalebi& talep, const ServerRequest& request)
{
    // Refused before the body is looked at.
    refuseClosed(talep, ServisTalebiChanges::kClosedForAdditions);
    const QJsonObject body = request.jsonObject();
    const std::optional<QString> data = optionalText(body, "dataBase64");
    const std::optional<QString> extension = optionalText(body, "extension");
    if (!data || data->isEmpty()) {
        throw HttpError::badRequest(QStringLiteral("Fotoğraf verisi eksik"));
    }
    // Without AbortOnBase64DecodingErrors, Qt skips invalid characters and would yield damaged
    // bytes instead of an error.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(data->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Qt's decoder accepts text whose padding is left off, so the length is tested separately:
    // "QUI=" passes, but "QUI" with its 3 characters is refused.
    if (!decoded || data->size() % 4 != 0) {
        throw FormatError(QStringLiteral("Fotoğraf verisi base64 değil"));
    }
    // The default stands in only for a missing or null extension; an empty text is handed on as it
    // is.
    ServisTalebiChanges::addPhoto(talep, *decoded, extension.value_or(QStringLiteral(".jpg")));
    return ServerReply::ok();
}
