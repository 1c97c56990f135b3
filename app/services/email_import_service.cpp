#include "services/email_import_service.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <QCoroFuture>
#include <QtConcurrent>

#include "services/email_account_service.h"
#include "services/email_mime_parser.h"
#include "services/imap_client.h"
#include "utils/app_paths.h"
#include "utils/work_pool.h"

namespace {

const QString kNoAccount = QStringLiteral("Hesap yapılandırılmamış");
const QString kNoPassword = QStringLiteral("Kayıtlı şifre bulunamadı");
const QString kLoginRefused = QStringLiteral("Kullanıcı adı veya şifre hatalı");
constexpr qsizetype kMaxNameBytes = 255;

bool breaksCommandLine(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// Messages are fetched a batch at a time, one command each, instead of one command a message:
// a first import of tens of thousands waited a round trip for every one. A batch is bounded in
// bytes too, as it is held whole until it is written.
constexpr qsizetype kBatchMessages = 200;
constexpr qint64 kBatchBytes = 16 * 1024 * 1024;

// What the parser made of one message.
struct ParsedMessage {
    QList<ParsedEmailAttachment> attachments;
    // The body cannot be split: the message can never be read.
    bool unreadable = false;
    // No body arrived: the message is read again next time.
    bool missing = false;
};

ParsedMessage parseMessage(const std::optional<QByteArray>& raw)
{
    if (!raw) {
        return {{}, false, true};
    }
    try {
        return {EmailMimeParser::extractAttachments(*raw), false, false};
    } catch (const MimeFormatError&) {
        return {{}, true, false};
    }
}

// The UIDs in import order cut into batches of at most kBatchMessages and kBatchBytes (a larger
// message alone); a UID the sizes do not know is taken as small.
QList<QList<qint64>> batchesOf(const QList<qint64>& uids, const QHash<qint64, qint64>& sizes)
{
    QList<QList<qint64>> batches;
    qint64 bytes = 0;
    for (const qint64 uid : uids) {
        const qint64 size = sizes.value(uid);
        if (batches.isEmpty() || batches.last().size() >= kBatchMessages ||
            (!batches.last().isEmpty() && bytes + size > kBatchBytes)) {
            batches.append(QList<qint64>());
            bytes = 0;
        }
        batches.last().append(uid);
        bytes += size;
    }
    return batches;
}

// The leading characters of `text` whose UTF-8 form fits in `bytes`, never half a character.
QString cutToBytes(const QString& text, qsizetype bytes)
{
    QString kept;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype size = text.mid(i, width).toUtf8().size();
        if (used + size > bytes) {
            break;
        }
        kept += text.mid(i, width);
        used += size;
        i += width - 1;
    }
    return kept;
}

// Writes one parsed message. True when it is done with: its attachments are written, or it can
// never be read and is passed over. False holds the position before it.
bool writeMessage(qint64 uid, const ParsedMessage& parsed, const QString& dir, QStringList& paths)
{
    if (parsed.missing) {
        return false;
    }
    if (parsed.unreadable) {
        return true;
    }
    QSet<QString> taken;
    for (const ParsedEmailAttachment& attachment : parsed.attachments) {
        const QString path = QDir(dir).filePath(
            EmailImportService::attachmentFileName(uid, attachment.filename, taken));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(attachment.bytes) != attachment.bytes.size() || !file.commit()) {
            return false;
        }
        paths.append(path);
    }
    return true;
}

// What became of one message of a batch: the files written for it, and whether it is done with.
struct WrittenMessage {
    bool done = false;
    QStringList paths;
};

// Reads and writes a batch off the window's thread: decoding and writing large messages take a
// while, and a batch holds many.
QList<WrittenMessage> writeBatch(const QList<qint64>& uids,
                                 const QList<std::optional<QByteArray>>& raws, const QString& dir)
{
    QList<WrittenMessage> written(uids.size());
    for (qsizetype i = 0; i < uids.size(); ++i) {
        written[i].done = writeMessage(uids.at(i), parseMessage(raws.at(i)), dir, written[i].paths);
    }
    return written;
}

// The sizes the batches are cut by; without them (the server refused) batches go by count.
QCoro::Task<QHash<qint64, qint64>> messageSizes(ImapClient& client, QList<qint64> uids)
{
    QHash<qint64, qint64> sizes;
    try {
        sizes = co_await client.messageSizes(uids);
    } catch (const ImapException&) {
        // Batches then go by count alone.
    }
    co_return sizes;
}

// Fetches one batch; the messages that arrived before a failure of the fetch are kept, the
// others are none.
QCoro::Task<QList<std::optional<QByteArray>>> fetchBatch(ImapClient& client, QList<qint64> uids)
{
    QHash<qint64, QByteArray> arrived;
    ImapClient::MessageSink keep = [&arrived](qint64 uid, QByteArray raw) {
        arrived.insert(uid, std::move(raw));
    };
    try {
        co_await client.fetchRawMessages(uids, keep);
    } catch (const ImapException&) {
        // What did not arrive is held for the next run, as a failed message always was.
    }
    QList<std::optional<QByteArray>> raws;
    raws.reserve(uids.size());
    for (const qint64 uid : uids) {
        const auto found = arrived.constFind(uid);
        raws.append(found == arrived.cend() ? std::nullopt : std::optional<QByteArray>(*found));
    }
    co_return raws;
}

}  // namespace

QString EmailImportService::importDir()
{
    const QString path =
        QDir(AppPaths::privateTempDir()).filePath(QStringLiteral("orvo_email_import"));
    if (!QDir().mkpath(path)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + path);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString EmailImportService::attachmentFileName(qint64 uid, const QString& name,
                                               QSet<QString>& taken)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar ch : name) {
        if (ch.category() == QChar::Other_Control) {
            continue;
        }
        cleaned += QStringView(u"\\/:*?\"<>|").contains(ch) ? QChar(u'_') : ch;
    }
    const qsizetype dot = cleaned.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : cleaned.mid(dot);
    const QString base = QString::number(uid) + u'_' + (dot < 0 ? cleaned : cleaned.left(dot));
    for (int copy = 0;; ++copy) {
        const QString suffix =
            (copy == 0 ? QString() : QStringLiteral(" (%1)").arg(copy)) + extension;
        const QString candidate = cutToBytes(base, kMaxNameBytes - suffix.toUtf8().size()) + suffix;
        if (!taken.contains(candidate.toLower())) {
            taken.insert(candidate.toLower());
            return candidate;
        }
    }
}

QCoro::Task<EmailFetchResult> EmailImportService::fetchNewAttachments(StatusCallback onStatus)
{
    const auto report = [&onStatus](const QString& text) {
        if (onStatus) {
            onStatus(text);
        }
    };
    const std::optional<EmailAccountSettings> account = EmailAccountService::load();
    if (!account) {
        co_return EmailFetchResult{{}, kNoAccount};
    }
    const std::optional<QString> password = EmailAccountService::getPassword();
    if (!password || password->isEmpty()) {
        co_return EmailFetchResult{{}, kNoPassword};
    }
    // Such a text would end the LOGIN line early and start a command of its own.
    if (breaksCommandLine(account->username) || breaksCommandLine(*password)) {
        co_return EmailFetchResult{{}, kLoginRefused};
    }

    ImapClient client(account->host, account->port);
    EmailFetchResult result;
    try {
        report(QStringLiteral("Bağlanılıyor..."));
        co_await client.connectToServer();
        report(QStringLiteral("Giriş yapılıyor..."));
        co_await client.login(account->username, *password);
        const ImapSelectResult selected = co_await client.selectInbox();
        qint64 lastUid = EmailAccountService::getLastUid();
        const std::optional<qint64> storedValidity = EmailAccountService::getUidValidity();
        if (selected.uidValidity && storedValidity != selected.uidValidity) {
            // A recreated mailbox numbers its messages from 1 again: start over, and let the
            // confirmation's duplicate test mark what is archived already.
            if (storedValidity) {
                lastUid = 0;
            }
            EmailAccountService::setPosition(lastUid, selected.uidValidity);
        }
        report(QStringLiteral("Yeni e-postalar taranıyor..."));
        const QList<qint64> uids = co_await client.searchUidsAfter(lastUid);
        if (!uids.isEmpty()) {
            const QString dir = importDir();
            const QHash<qint64, qint64> sizes = co_await messageSizes(client, uids);
            const QList<QList<qint64>> batches = batchesOf(uids, sizes);
            qint64 highest = lastUid;
            bool held = false;
            qsizetype number = 0;
            for (const QList<qint64>& batch : batches) {
                const QList<std::optional<QByteArray>> raws = co_await fetchBatch(client, batch);
                QFuture<QList<WrittenMessage>> writing =
                    QtConcurrent::run(&WorkPool::instance(), writeBatch, batch, raws, dir);
                const QList<WrittenMessage> written = co_await writing;
                for (qsizetype i = 0; i < batch.size(); ++i) {
                    report(QStringLiteral("%1 / %2 e-posta işleniyor...")
                               .arg(++number)
                               .arg(uids.size()));
                    result.savedPaths.append(written.at(i).paths);
                    held = held || !written.at(i).done;
                    if (!held) {
                        highest = batch.at(i);
                    }
                }
                // A link that timed out or closed carries nothing more; the rest waits for the
                // next run instead of a time-out per batch.
                if (client.isBroken()) {
                    break;
                }
            }
            EmailAccountService::setPosition(highest, selected.uidValidity);
        }
        co_await client.logout();
    } catch (const AppError& error) {
        result = EmailFetchResult{{}, error.message()};
    } catch (const std::exception& error) {
        result = EmailFetchResult{{}, QString::fromLocal8Bit(error.what())};
    }
    client.close();
    co_return result;
}
