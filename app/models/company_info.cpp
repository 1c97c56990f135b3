/*
 * Keeps a firm's name, address, phone and tax number as preference texts and its logo as a file
 * under the documents folder. Reading goes through one small helper that turns a missing key into
 * an empty text, and writing through another that trims. Nothing is cached here: a loaded object
 * is a snapshot, and the setters write to the store without touching objects loaded earlier. Logo
 * failures surface as AppError carrying Qt's own error text.
 */
#include "models/company_info.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/preference_store.h"

namespace {

const QString kNameKey = QStringLiteral("company_name");
const QString kAddressKey = QStringLiteral("company_address");
const QString kPhoneKey = QStringLiteral("company_phone");
const QString kTaxIdKey = QStringLiteral("company_tax_id");

QString stored(const QString& key)
{
    // A key that was never stored and one stored as empty both come back as an empty text, so
    // callers cannot tell them apart.
    return PreferenceStore::instance().getString(key).value_or(QString());
}

void store(const QString& key, const QString& text)
{
    PreferenceStore::instance().setString(key, text.trimmed());
}

}  // namespace

QString CompanyInfo::joinSubtitle(const QString& address, const QString& phone,
                                  const QString& taxId)
{
    QStringList parts;
    // Each part is tested and added in trimmed form, so blanks leave no dangling separator: " A ",
    // "" and "12" give "A  ·  12".
    for (const QString& part : {address, phone, taxId}) {
        if (!part.trimmed().isEmpty()) {
            parts.append(part.trimmed());
        }
    }
    return parts.join(QStringLiteral("  ·  "));
}

QString CompanyInfo::subtitle() const
{
    return joinSubtitle(address, phone, taxId);
}

// A logo file of zero bytes still counts as a logo, because the optional then holds an empty
// array.
bool CompanyInfo::isEmpty() const
{
    return name.isEmpty() && address.isEmpty() && phone.isEmpty() && taxId.isEmpty() &&
           !logoBytes.has_value();
}

QString CompanyInfo::logoFile()
{
    return QDir(AppPaths::documentsDir())
        .filePath(QStringLiteral("mirvel/") + QLatin1String(kLogoFileName));
}

CompanyInfo CompanyInfo::loadTexts()
{
    CompanyInfo info;
    info.name = stored(kNameKey);
    info.address = stored(kAddressKey);
    info.phone = stored(kPhoneKey);
    info.taxId = stored(kTaxIdKey);
    return info;
}

CompanyInfo CompanyInfo::load()
{
    CompanyInfo info = loadTexts();
    info.logoBytes = readLogo(logoFile());
    return info;
}

std::optional<QByteArray> CompanyInfo::readLogo(const QString& path)
{
    QFile logo(path);
    if (!logo.exists()) {
        return std::nullopt;
    }
    // A logo that exists but cannot be opened is an error, unlike a missing one, which just yields
    // none.
    if (!logo.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Logo dosyası okunamadı: ") + logo.errorString());
    }
    return logo.readAll();
}

QString CompanyInfo::getName()
{
    return stored(kNameKey);
}

QString CompanyInfo::getTaxId()
{
    return stored(kTaxIdKey);
}

void CompanyInfo::setName(const QString& text)
{
    store(kNameKey, text);
}

void CompanyInfo::setAddress(const QString& text)
{
    store(kAddressKey, text);
}

void CompanyInfo::setPhone(const QString& text)
{
    store(kPhoneKey, text);
}

void CompanyInfo::setTaxId(const QString& text)
{
    store(kTaxIdKey, text);
}

void CompanyInfo::setLogo(const QString& path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Logo dosyası okunamadı: ") + source.errorString());
    }
    const QByteArray bytes = source.readAll();
    AppPaths::programDir();
    // Written whole or not at all, so a failed copy keeps the earlier logo.
    QSaveFile target(logoFile());
    // The order matters: commit runs only after a full-length write. On a short write the
    // QSaveFile is destroyed uncommitted, which discards its temporary file.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() ||
        !target.commit()) {
        throw AppError(QStringLiteral("Logo kaydedilemedi: ") + target.errorString());
    }
}

void CompanyInfo::clearLogo()
{
    QFile logo(logoFile());
    if (logo.exists() && !logo.remove()) {
        throw AppError(QStringLiteral("Logo silinemedi: ") + logo.errorString());
    }
}
