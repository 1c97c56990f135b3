#include "server/request_text_limits.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "models/text_limits.h"
#include "server/http_error.h"

namespace {

struct Limit {
    const char* key;
    int chars;  // 0: bounded by the body's size alone
    const char* label;
};

// Keys of the same name mean the same kind of text in every record.
constexpr Limit kLimits[] = {
    {"fullName", TextLimits::kName, "Ad soyad"},
    {"name", TextLimits::kName, "Ad"},
    {"title", TextLimits::kName, "Başlık"},
    {"category", TextLimits::kName, "Kategori"},
    {"bankName", TextLimits::kName, "Banka adı"},
    {"iban", TextLimits::kName, "IBAN"},
    {"phone", TextLimits::kName, "Telefon"},
    {"email", TextLimits::kName, "E-posta"},
    {"idNumber", TextLimits::kName, "TC / Sicil / Vergi No"},
    // A photo, checked by its route once decoded.
    {"dataBase64", 0, ""},
    // A login's body is small by the transport's own bound, and a wrong name must get the
    // login's answer and count against its sender.
    {"username", 0, ""},
    {"pin", 0, ""},
};

constexpr Limit kOtherText{"", TextLimits::kNote, "Metin"};

const Limit& limitOf(const QString& key)
{
    for (const Limit& limit : kLimits) {
        if (key == QLatin1String(limit.key)) {
            return limit;
        }
    }
    return kOtherText;
}

}  // namespace

void RequestTextLimits::check(const QJsonObject& body)
{
    for (auto field = body.begin(); field != body.end(); ++field) {
        const Limit& limit = limitOf(field.key());
        if (limit.chars > 0 && field.value().isString() &&
            field.value().toString().size() > limit.chars) {
            throw HttpError::badRequest(QStringLiteral("%1 çok uzun (en fazla %2 karakter)")
                                            .arg(QString::fromUtf8(limit.label))
                                            .arg(limit.chars));
        }
    }
}
