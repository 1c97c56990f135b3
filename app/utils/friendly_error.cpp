/*
 * Turns failures into sentences for the user. An exception_ptr is rethrown to recover its type,
 * and a std::exception is then sorted by class and kind. Database and socket failures get a fixed
 * sentence while their own text goes to the log; the others pass through the text overload, which
 * strips or replaces the kind's name. Prefixes are built with errorKindName, the same function
 * AppError uses, so both sides stay in step.
 */
#include "utils/friendly_error.h"

#include <QDebug>

#include <sqlite3.h>

#include "utils/app_error.h"
#include "utils/error_kind.h"

namespace {

const QString kUnexpected = QStringLiteral("Beklenmeyen bir hata oluştu.");
const QString kDatabaseInUse =
    QStringLiteral("Veritabanı dosyası şu anda kullanımda; biraz sonra yeniden deneyin.");
const QString kDiskFull = QStringLiteral("Diskte yer kalmadı; yer açıp yeniden deneyin.");
const QString kNoWriteAccess = QStringLiteral(
    "Veritabanı dosyası açılamıyor ya da dosyaya yazılamıyor; bulunduğu "
    "klasörün izinlerini kontrol edin.");
const QString kDamaged = QStringLiteral(
    "Veritabanı dosyası bozuk görünüyor; Ayarlar'daki \"Geri yükle\" ile bir "
    "yedekten geri yükleyin.");
const QString kDiskIo = QStringLiteral("Diskten okunamadı ya da diske yazılamadı.");
const QString kConflict = QStringLiteral("Bu kayıt, daha önce kaydedilmiş bir kayıtla çakışıyor.");
const QString kDatabaseFailed = QStringLiteral("Veritabanı işlemi tamamlanamadı; yeniden deneyin.");
const QString kNetworkFailed =
    QStringLiteral("Ağ bağlantısı kurulamadı; bağlantı noktasını ve ağ ayarlarını kontrol edin.");

QString prefixOf(ErrorKind kind)
{
    return errorKindName(kind) + QStringLiteral(": ");
}

}  // namespace

QString databaseErrorSentence(int code)
{
    // Extended codes carry the primary code in their low byte.
    switch (code & 0xff) {
    // For example, the extended code 517 (SQLITE_BUSY_SNAPSHOT) masks to 5, SQLITE_BUSY.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kDatabaseInUse;
    case SQLITE_FULL:
        return kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return kNoWriteAccess;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return kDamaged;
    case SQLITE_IOERR:
        return kDiskIo;
    case SQLITE_CONSTRAINT:
        return kConflict;
    default:
        return kDatabaseFailed;
    }
}

QString friendlyError(const QString& errorText)
{
    // Returns at the first match, so one prefix at most is removed: "StateError: Exception: x"
    // becomes "Exception: x".
    for (const ErrorKind kind : {ErrorKind::exception, ErrorKind::formatException,
                                 ErrorKind::stateError, ErrorKind::platformException}) {
        const QString prefix = prefixOf(kind);
        if (errorText.startsWith(prefix)) {
            return errorText.mid(prefix.size());
        }
    }
    // The text alone does not tell SQLite's result code.
    if (errorText.startsWith(prefixOf(ErrorKind::databaseException))) {
        return kDatabaseFailed;
    }
    if (errorText.startsWith(prefixOf(ErrorKind::socketException))) {
        return kNetworkFailed;
    }
    // Text without a known prefix comes back unchanged, as do "TypeError: " and "RangeError: "
    // texts.
    return errorText;
}

QString friendlyError(const std::exception& error)
{
    const auto* appError = dynamic_cast<const AppError*>(&error);
    if (!appError) {
        // Even a foreign exception's what() goes through the prefix rules.
        return friendlyError(QString::fromUtf8(error.what()));
    }
    // Tested before the text form is used, because only the object still carries the result code
    // that selects the precise sentence.
    if (const auto* databaseError = dynamic_cast<const DatabaseError*>(appError)) {
        qWarning().noquote()
            << QStringLiteral("%1 (%2)").arg(databaseError->toString()).arg(databaseError->code());
        return databaseErrorSentence(databaseError->code());
    }
    if (appError->kind() == ErrorKind::socketException) {
        qWarning().noquote() << appError->toString();
        return kNetworkFailed;
    }
    return friendlyError(appError->toString());
}

QString friendlyError(const std::exception_ptr& error)
{
    // Rethrowing a null pointer is undefined behaviour, so it is answered here.
    if (!error) {
        return kUnexpected;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return friendlyError(e);
    } catch (...) {
        return kUnexpected;
    }
}

QString fullErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Only something not derived from std::exception arrives here, and friendlyError answers
        // that with kUnexpected.
        return friendlyError(error);
    }
}
