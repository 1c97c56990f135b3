/*
 * Builds the server's replies: JSON texts, files from the program folder, and the answers to
 * exceptions. Records go through a writer of their own that appends straight to a byte buffer and
 * hands only unusual value types to the general JSON code. A file reply carries just a checked
 * path and a type, its body staying empty. Route code reports refusals by throwing, and
 * `fromException` turns whatever was thrown into a status and an error text.
 */
#include "server/server_reply.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonValue>
#include <QLocale>
#include <QVariant>

#include "server/http_error.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"
#include "utils/app_paths.h"
#include "utils/moved_on_error.h"
#include "utils/ordered_json.h"

// The text must already be complete JSON; it is moved into the reply without a check.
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

namespace {

// Looks at a single folder name, not a path. Anything that is not listed for the shelf is refused,
// so a new folder stays unserved until it is added here.
bool onShelf(const QString& folder, ServerReply::Shelf shelf)
{
    switch (shelf) {
    case ServerReply::Shelf::documents: {
        if (folder == StorageLayout::kUnassignedDocuments) {
            return true;
        }
        const QLatin1String prefix = StorageLayout::kPersonDocumentsPrefix;
        if (!folder.startsWith(prefix)) {
            return false;
        }
        bool isId = false;
        // The rest after the prefix must be a whole number: "kisi_12" passes, while "kisi_12x" and
        // a bare "kisi_" do not.
        folder.mid(prefix.size()).toLongLong(&isId);
        return isId;
    }
    case ServerReply::Shelf::photos:
        return folder == StorageLayout::kReceipts || folder == StorageLayout::kSitePhotos ||
               folder == StorageLayout::kServisPhotos || folder == StorageLayout::kPersonPhotos;
    }
    return false;
}

}  // namespace

ServerReply ServerReply::programFile(const QString& storedPath, const QByteArray& contentType,
                                     Shelf shelf)
{
    // One error for every refusal below, so the client cannot tell a forbidden path from an absent
    // file.
    const HttpError missing(404, QStringLiteral("Dosya sunucuda bulunamadı"));
    if (storedPath.isEmpty()) {
        throw missing;
    }
    // Made canonical like the file's path, since the two are compared as text; a program folder
    // reached through a link would otherwise never match.
    const QString root = QFileInfo(AppPaths::programDir()).canonicalFilePath();
    const QFileInfo file(QDir(root).filePath(storedPath));
    // canonicalFilePath resolves links and "..", and is empty for a missing file.
    const QString canonical = file.canonicalFilePath();
    // The added slash keeps a neighbour out: "/srv/app2/x" starts with "/srv/app" but not with
    // "/srv/app/". An empty root must fail by itself, because the prefix would then be "/" and fit
    // every absolute Unix path.
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) ||
        !QFileInfo(canonical).isFile()) {
        throw missing;
    }
    // Only a file inside a folder of the shelf, never one lying in the program folder itself.
    const QStringList parts = canonical.mid(root.size() + 1).split(QLatin1Char('/'));
    if (parts.size() < 2 || !onShelf(parts.first(), shelf)) {
        throw missing;
    }
    ServerReply reply;
    reply.contentType = contentType;
    reply.filePath = canonical;
    return reply;
}

ServerReply ServerReply::imageFile(const QString& storedPath)
{
    return programFile(storedPath, imageType(storedPath), Shelf::photos);
}

// Judges by the ending alone, in any letter case; the file is not opened. A path with no known
// ending counts as JPEG.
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

namespace {

// Appends the text as a quoted JSON string. It walks the UTF-8 bytes, so letters beyond ASCII are
// copied through unescaped.
void appendString(QByteArray& out, const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out.append("\\u00").append(hex[(c >> 4) & 0xf]).append(hex[c & 0xf]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// The type of the variant picks the JSON form. A null QString still has the string type and is
// written as "", not as null.
void appendValue(QByteArray& out, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    // Booleans leave as the numbers 1 and 0, not as true and false, so clients must read them that
    // way.
    case QMetaType::Bool:
        out.append(QByteArray::number(value.toLongLong()));
        return;
    case QMetaType::Double: {
        const double d = value.toDouble();
        // The shortest form that reads back as the same double, so 0.1 stays 0.1. JSON has no
        // infinity or NaN; these become null.
        out.append(qIsFinite(d) ? QByteArray::number(d, 'g', QLocale::FloatingPointShortest)
                                : QByteArrayLiteral("null"));
        return;
    }
    case QMetaType::QString:
        appendString(out, value.toString());
        return;
    default:
        out.append(value.isNull() ? QByteArrayLiteral("null")
                                  : OrderedJson::value(QJsonValue::fromVariant(value)));
    }
}

}  // namespace

QByteArray ServerReply::recordJson(const RecordMap& map)
{
    // Written by hand rather than through QJsonDocument: lists of a thousand records are sent
    // whole on every request.
    QByteArray out;
    // Only a first estimate, 240 bytes for ten fields; the buffer grows if the values need more.
    out.reserve(map.size() * 24);
    out.append('{');
    bool first = true;
    for (const auto& [key, value] : map.entries()) {
        if (!first) out.append(',');
        first = false;
        appendString(out, key);
        out.append(':');
        appendValue(out, value);
    }
    out.append('}');
    return out;
}

QByteArray ServerReply::jsonArray(const QList<QByteArray>& items)
{
    return OrderedJson::array(items);
}

// Rethrows the stored exception to sort it by type, so `failure` must hold one. Handlers are tried
// from top to bottom: a more specific type has to stand above any base class it derives from, or
// its own status is lost.
ServerReply ServerReply::fromException(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError& refusal) {
        return error(refusal.status(), refusal.text());
    } catch (const RecordGoneError& gone) {
        // A write changing or naming a record that is not there (any more).
        return error(404, gone.message());
    } catch (const MovedOnError& movedOn) {
        // A guarded step on a record whose state changed first: the client reads it again.
        return error(409, movedOn.message());
    } catch (const InvalidInputError& invalid) {
        return error(400, invalid.message());
    } catch (const AppError& appError) {
        return error(500, appError.message());
    } catch (const std::exception& other) {
        return error(500, QString::fromUtf8(other.what()));
    } catch (...) {
        return error(500, QStringLiteral("Beklenmeyen hata"));
    }
}
