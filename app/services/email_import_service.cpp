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

namespace {

const QString kNoAccount = QStringLiteral("Hesap yapılandırılmamış");
const QString kNoPassword = QStringLiteral("Kayıtlı şifre bulunamadı");
const QString kLoginRefused = QStringLiteral("Kullanıcı adı veya şifre hatalı");
constexpr qsizetype kMaxNameBytes = 255;

bool breaksCommandLine(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// What the parser made of one message, handed back from the worker thread.
struct ParsedMessage {
    QList<ParsedEmailAttachment> attachments;
    // The body cannot be split: the message can never be read.
    bool unreadable = false;
};

ParsedMessage parseMessage(const QByteArray& raw)
{
    try {
        return {EmailMimeParser::extractAttachments(raw), false};
    } catch (const MimeFormatError&) {
        return {{}, true};
    }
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

// Fetches, reads and writes one message. True when it is done with: its attachments are
// written, or it can never be read and is passed over. False holds the position before it.
QCoro::Task<bool> importMessage(ImapClient& client, qint64 uid, QString dir, QStringList& paths)
{
    std::optional<QByteArray> raw;
    try {
        raw = co_await client.fetchRawMessage(uid);
    } catch (const ImapException&) {
        co_return false;
    }
    if (!raw) {
        co_return false;
    }
    // A large message takes a while to decode; the window keeps drawing meanwhile.
    QFuture<ParsedMessage> parsing = QtConcurrent::run(parseMessage, *raw);
    const ParsedMessage parsed = co_await parsing;
    if (parsed.unreadable) {
        co_return true;
    }
    QSet<QString> taken;
    for (const ParsedEmailAttachment& attachment : parsed.attachments) {
        const QString path = QDir(dir).filePath(
            EmailImportService::attachmentFileName(uid, attachment.filename, taken));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(attachment.bytes) != attachment.bytes.size() || !file.commit()) {
            co_return false;
        }
        paths.append(path);
    }
    co_return true;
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
            qint64 highest = lastUid;
            bool held = false;
            for (qsizetype i = 0; i < uids.size(); ++i) {
                report(QStringLiteral("%1 / %2 e-posta işleniyor...").arg(i + 1).arg(uids.size()));
                const bool done =
                    co_await importMessage(client, uids.at(i), dir, result.savedPaths);
                held = held || !done;
                if (!held) {
                    highest = uids.at(i);
                }
                // A link that timed out or closed carries nothing more; the rest waits for the
                // next run instead of a time-out per message.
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
