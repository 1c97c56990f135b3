/*
 * Builds the texts for a refused restore. Most pass through refused(), which appends that the
 * restore was cancelled and the existing data is unchanged; the two about a file that is no valid
 * backup stand without it.
 */
#include "services/restore/restore_messages.h"

namespace RestoreMessages {

namespace {

// Takes UTF-8 text without a closing full stop, since the suffix continues the sentence after a
// dash and ends it.
QString refused(const char* what)
{
    return QString::fromUtf8(what) +
           QStringLiteral(" — geri yükleme iptal edildi, mevcut verileriniz değişmedi.");
}

}  // namespace

const QString kNotAnArchive = QStringLiteral("Bu dosya geçerli bir yedek (zip) değil ya da bozuk.");
const QString kNoDatabase =
    QStringLiteral("Bu dosyada veritabanı bulunamadı — geçerli bir Orvanta yedeği değil.");
const QString kDamagedDatabase = refused("Yedekteki veritabanı dosyası bozuk görünüyor");
const QString kForeignDatabase = refused("Yedekteki veritabanı bir Orvanta veritabanı değil");
const QString kNewerDatabase = refused("Bu yedek programın daha yeni bir sürümüyle alınmış");
const QString kForeignSchemaObjects =
    refused("Yedekteki veritabanında programa ait olmayan tetikleyici ya da görünüm var");
const QString kOverlappingEntries =
    refused("Yedek dosyasındaki kayıtlar birbirinin üstüne biniyor (zip bombası)");
const QString kTooLarge = refused("Yedek açıldığında olağandışı büyüyor (zip bombası)");
const QString kNoSpace = refused("Diskte yedeği açmaya yetecek boş alan yok");
const QString kLinkEntry = refused("Yedekte bağlantı (symlink) ya da özel bir dosya var");
const QString kEscapingEntry = refused("Yedekte program klasörünün dışını gösteren bir yol var");

}  // namespace RestoreMessages
