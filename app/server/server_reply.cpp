#include "server/server_reply.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonValue>

#include "server/http_error.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/ordered_json.h"

ServerReply ServerReply::json(QByteArray jsonText, int status)
{
    ServerReply reply;
    reply.status = status;
    reply.body = std::move(jsonText);
    return reply;
}

ServerReply ServerReply::ok()
{
    return json(QByteArrayLiteral("{\"ok\":true}"));
}

ServerReply ServerReply::id(qint64 id)
{
    return json(OrderedJson::object({{QStringLiteral("id"), QByteArray::number(id)}}));
}

ServerReply ServerReply::error(int status, const QString& text)
{
    return json(OrderedJson::object({{QStringLiteral("error"), OrderedJson::value(text)}}), status);
}

ServerReply ServerReply::programFile(const QString& storedPath, const QByteArray& contentType)
{
    const HttpError missing(404, QStringLiteral("Dosya sunucuda bulunamadı"));
    if (storedPath.isEmpty()) {
        throw missing;
    }
    const QString root = QFileInfo(AppPaths::programDir()).canonicalFilePath();
    const QFileInfo file(QDir(root).filePath(storedPath));
    // canonicalFilePath resolves links and "..", and is empty for a missing file.
    const QString canonical = file.canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) ||
        !QFileInfo(canonical).isFile()) {
        throw missing;
    }
    ServerReply reply;
    reply.contentType = contentType;
    reply.filePath = canonical;
    return reply;
}

ServerReply ServerReply::imageFile(const QString& storedPath)
{
    return programFile(storedPath, imageType(storedPath));
}

QByteArray ServerReply::imageType(const QString& path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png"))) return QByteArrayLiteral("image/png");
    if (lower.endsWith(QLatin1String(".webp"))) return QByteArrayLiteral("image/webp");
    if (lower.endsWith(QLatin1String(".heic")) || lower.endsWith(QLatin1String(".heif"))) {
        return QByteArrayLiteral("image/heic");
    }
    return QByteArrayLiteral("image/jpeg");
}

QByteArray ServerReply::recordJson(const RecordMap& map)
{
    QList<OrderedJson::Field> fields;
    fields.reserve(map.size());
    for (const auto& [key, value] : map.entries()) {
        fields.append({key, OrderedJson::value(QJsonValue::fromVariant(value))});
    }
    return OrderedJson::object(fields);
}

QByteArray ServerReply::jsonArray(const QList<QByteArray>& items)
{
    return OrderedJson::array(items);
}

ServerReply ServerReply::fromException(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError& refusal) {
        return error(refusal.status(), refusal.text());
    } catch (const AppError& appError) {
        return error(500, appError.message());
    } catch (const std::exception& other) {
        return error(500, QString::fromUtf8(other.what()));
    } catch (...) {
        return error(500, QStringLiteral("Beklenmeyen hata"));
    }
}
