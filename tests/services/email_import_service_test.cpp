/*
 * Runs EmailImportService against a local Dovecot server and checks the files written, the
 * returned result and the stored last UID. The fixture starts the server, makes ImapClient trust
 * it and saves a matching account; a test then delivers raw messages and runs a fetch to its end.
 * The last UID is the position to resume from: it stops before the first message that cannot be
 * read or stored, while later ones are still imported and come again next time. The final cases
 * check attachment file names without a server.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include "services/email_account_service.h"
#include "services/email_import_service.h"
#include "services/imap_client.h"
#include "services/secure_store.h"
#include "support/dovecot_test_server.h"
#include "support/mail_fixture.h"
#include "support/test_environment.h"
#include "support/text_pdf_fixture.h"

namespace {

using Account = EmailAccountService;

QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore has to be declared before it and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A mail with a text part and the given attachments; `closed` false leaves out the closing
// delimiter, as a message cut short.
QByteArray mail(const QByteArray& subject, const QList<std::pair<QByteArray, QByteArray>>& files,
                bool closed = true)
{
    QByteArray raw = "From: gonderen@firma.test\r\nTo: " + DovecotTestServer::kUser.toUtf8() +
                     "\r\nSubject: " + subject +
                     "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"SINIR\""
                     "\r\n\r\n--SINIR\r\nContent-Type: text/plain\r\n\r\nEkte belge var.\r\n";
    // Names go unescaped into quoted header values, so a test's name must not contain a double
    // quote.
    for (const auto& [name, bytes] : files) {
        // The empty line ends the part's headers. A delimiter counts only at the start of a line,
        // so the wrapped content has to end with a line break.
        raw += "--SINIR\r\nContent-Type: application/octet-stream; name=\"" + name +
               "\"\r\nContent-Disposition: attachment; filename=\"" + name +
               "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + MailFixture::wrapped(bytes);
    }
    if (closed) {
        raw += "--SINIR--\r\n";
    }
    return raw;
}

// A missing or unreadable file gives empty bytes, which then differ from the expected content
// instead of stopping the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EmailImportServiceTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The server helpers return an empty string on success and otherwise the reason, which the
        // assertion prints.
        const QString failure = server.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Set for the whole class and not per connection, so TearDown has to take it back.
        ImapClient::setSslConfiguration(server.trustingConfiguration());
        // Must follow start(), as the port is taken from the running server.
        Account::save(QStringLiteral("127.0.0.1"), DovecotTestServer::kPassword, server.port(),
                      true, DovecotTestServer::kUser);
        pdf = makeTextPdf({QStringLiteral("Ali Veli periyodik muayene")});
        png = pngBytes();
    }
    void TearDown() override
    {
        ImapClient::setSslConfiguration(std::nullopt);
        TestEnvironment::TearDown();
    }

    // A failed assertion leaves only this helper; the test goes on and fails at its later checks.
    void deliver(const QByteArray& raw)
    {
        const QString failure = server.deliver(raw);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    // waitFor runs an event loop until the coroutine has finished, so the result is complete on
    // return and the caller's status list outlives the callback.
    static EmailFetchResult run(QStringList* statuses = nullptr)
    {
        return QCoro::waitFor(
            EmailImportService::fetchNewAttachments([statuses](const QString& text) {
                if (statuses) {
                    statuses->append(text);
                }
            }));
    }
    static QString inImportDir(const QString& name)
    {
        return QDir(EmailImportService::importDir()).filePath(name);
    }

    DovecotTestServer server;
    QByteArray pdf;
    QByteArray png;
};

// A multipart message whose boundary never appears: no part of it can be found.
QByteArray unreadableMail()
{
    // The headers are in windows-1254, where DE is Ş, FD is ı and FE is ş, and an underscore
    // stands for a space. They can be decoded even though the body has no usable part, which is
    // how the message can still be named.
    return "From: =?windows-1254?Q?Ahmet_I=FE=FDk?= <ahmet@musteri.test>\r\n"
           "Subject: =?windows-1254?Q?=DEubat_faturas=FD?=\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"yok\"\r\n\r\n--var\r\n"
           "Content-Type: application/pdf; name=\"fatura.pdf\"\r\n\r\n%PDF\r\n--var--\r\n";
}

const QString kUnreadableName =
    QStringLiteral("“Şubat faturası” (Ahmet Işık <ahmet@musteri.test>)");

TEST_F(EmailImportServiceTest, WritesGoodMessagesNamesTheUnreadableOneAndHoldsThePosition)
{
    // In the new mailbox the three messages get UIDs 1, 2 and 3, and the UID becomes the prefix of
    // each file name.
    deliver(mail("Rapor", {{"rapor.pdf", pdf}}));
    deliver(unreadableMail());
    deliver(mail("Logo", {{"logo.png", png}}));

    QStringList statuses;
    const EmailFetchResult first = run(&statuses);
    ASSERT_EQ(first.error, std::nullopt) << server.log().toStdString();
    EXPECT_EQ(first.savedPaths,
              (QStringList{inImportDir("1_rapor.pdf"), inImportDir("3_logo.png")}));
    EXPECT_EQ(readFile(inImportDir("1_rapor.pdf")), pdf);
    EXPECT_EQ(readFile(inImportDir("3_logo.png")), png);
    EXPECT_EQ(first.unreadable, QStringList{kUnreadableName});
    // Message 2 is unreadable, so the position stays at 1 although message 3 has been stored.
    EXPECT_EQ(Account::getLastUid(), 1);
    // Three connection steps come first, then one line per message, the unreadable one included.
    EXPECT_EQ(statuses, (QStringList{"Bağlanılıyor...", "Giriş yapılıyor...",
                                     "Yeni e-postalar taranıyor...", "1 / 3 e-posta işleniyor...",
                                     "2 / 3 e-posta işleniyor...", "3 / 3 e-posta işleniyor..."}));

    // The unreadable message is not passed over: it is read and named again.
    const EmailFetchResult second = run();
    EXPECT_EQ(second.error, std::nullopt);
    // Message 3 lies beyond the held position and is fetched again. It lands on the same path,
    // without a counter in its name.
    EXPECT_EQ(second.savedPaths, QStringList{inImportDir("3_logo.png")});
    EXPECT_EQ(second.unreadable, QStringList{kUnreadableName});
    EXPECT_EQ(Account::getLastUid(), 1);
    const QStringList flags = server.flags();
    EXPECT_EQ(flags.size(), 3) << flags.join(u'|').toStdString();
    // Fetching must not mark the user's mail as read.
    for (const QString& one : flags) {
        EXPECT_FALSE(one.contains(QStringLiteral("\\Seen"))) << one.toStdString();
    }
    // In Qt's permission bits 0x0077 covers group and others, so only the owner may enter the
    // folder.
    EXPECT_EQ(QFileInfo(EmailImportService::importDir()).permissions() & 0x0077, 0);
}

// The messages of Thunderbird, Apple Mail, Outlook and older programs through a real Dovecot:
// every attachment arrives under its own name with its bytes, and the one message that cannot
// be read is named and holds the position.
TEST_F(EmailImportServiceTest, EveryAttachmentOfRealMailProgramsArrives)
{
    const QList<MailFixture::ProgramMessage> messages = MailFixture::programMessages();
    QStringList expected;
    QHash<QString, QByteArray> contents;
    // Counts along with the server, which numbers the delivered messages from 1.
    qint64 uid = 0;
    for (const MailFixture::ProgramMessage& message : messages) {
        deliver(message.raw);
        ++uid;
        for (const ParsedEmailAttachment& attachment : message.attachments) {
            expected.append(inImportDir(QString::number(uid) + u'_' + attachment.filename));
            contents.insert(expected.last(), attachment.bytes);
        }
    }
    deliver(unreadableMail());
    deliver(mail("Son", {{"son.pdf", pdf}}));
    // The unreadable message takes uid + 1, so this one is uid + 2.
    expected.append(inImportDir(QString::number(uid + 2) + QStringLiteral("_son.pdf")));
    contents.insert(expected.last(), pdf);

    const EmailFetchResult result = run();
    ASSERT_EQ(result.error, std::nullopt) << server.log().toStdString();
    EXPECT_EQ(result.savedPaths, expected);
    for (const QString& path : expected) {
        EXPECT_EQ(readFile(path), contents.value(path)) << path.toStdString();
    }
    EXPECT_EQ(result.unreadable, QStringList{kUnreadableName});
    // The position is the last UID before the unreadable message, though the message after it was
    // stored.
    EXPECT_EQ(Account::getLastUid(), messages.size());
}

TEST_F(EmailImportServiceTest, AWrongPasswordKeepsThePosition)
{
    deliver(mail("Rapor", {{"rapor.pdf", pdf}}));
    Account::setLastUid(7);
    // Replaces the password directly and not through save, so the rest of the account and its
    // position stay as they are.
    SecureStore::instance().write(Account::kPasswordKey, QStringLiteral("yanlis"));
    const EmailFetchResult result = run();
    EXPECT_EQ(result.error, QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    EXPECT_TRUE(result.savedPaths.isEmpty());
    EXPECT_EQ(Account::getLastUid(), 7);
}

TEST_F(EmailImportServiceTest, ARecreatedMailboxIsReadFromItsStart)
{
    deliver(mail("Eski", {{"eski.pdf", pdf}}));
    deliver(mail("Eski 2", {}));
    ASSERT_EQ(run().savedPaths.size(), 1);
    // The second message has no attachment but still moves the position to 2.
    ASSERT_EQ(Account::getLastUid(), 2);

    const QString failure = server.recreateInbox();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    deliver(mail("Yeni", {{"yeni.pdf", pdf}}));
    // The new message has UID 1 again, below the stored 2, and would be skipped if the old
    // position still applied. IMAP signals such a renumbering through the mailbox's UIDVALIDITY.
    const EmailFetchResult result = run();
    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_EQ(result.savedPaths, QStringList{inImportDir("1_yeni.pdf")});
    EXPECT_EQ(Account::getLastUid(), 1);
}

TEST_F(EmailImportServiceTest, AFileThatCannotBeWrittenHoldsThePosition)
{
    deliver(mail("Rapor", {{"rapor.pdf", pdf}}));
    deliver(mail("Logo", {{"logo.png", png}}));
    // A folder where the file should go: no rename can replace it, not even as root.
    ASSERT_TRUE(QDir().mkpath(inImportDir("1_rapor.pdf")));

    const EmailFetchResult held = run();
    EXPECT_EQ(held.error, std::nullopt);
    EXPECT_EQ(held.savedPaths, QStringList{inImportDir("2_logo.png")});
    // UID 1 could not be stored, so the position stays before it at 0, although UID 2 was written.
    // The fetch as a whole reports no error.
    EXPECT_EQ(Account::getLastUid(), 0);

    ASSERT_TRUE(QDir(inImportDir("1_rapor.pdf")).removeRecursively());
    // With the obstacle gone both messages are taken, UID 2 for the second time, and the position
    // reaches 2.
    const EmailFetchResult again = run();
    EXPECT_EQ(again.savedPaths,
              (QStringList{inImportDir("1_rapor.pdf"), inImportDir("2_logo.png")}));
    EXPECT_EQ(Account::getLastUid(), 2);
}

TEST_F(EmailImportServiceTest, EqualNamesInOneMessageAreToldApart)
{
    // Names are compared without regard to case, since some file systems do not tell RAPOR.pdf
    // from rapor.pdf. The first keeps its name, and the later ones get (1) and (2) before the
    // extension.
    deliver(mail("Iki rapor", {{"rapor.pdf", pdf}, {"RAPOR.pdf", png}, {"rapor.pdf", "3"}}));
    const EmailFetchResult result = run();
    EXPECT_EQ(result.savedPaths,
              (QStringList{inImportDir("1_rapor.pdf"), inImportDir("1_RAPOR (1).pdf"),
                           inImportDir("1_rapor (2).pdf")}));
    // Checks that the renamed file holds its own attachment's bytes and not those of its namesake.
    EXPECT_EQ(readFile(inImportDir("1_RAPOR (1).pdf")), png);
}

// A first import of more messages than one fetch carries: each one's attachments are stored once,
// in UID order, those of messages cut before their closing delimiter too, and the position ends
// at the last UID.
TEST_F(EmailImportServiceTest, AFirstImportOfManyMessagesStoresEachInUidOrder)
{
    constexpr int kCount = 455;
    // The message at index gets UID index + 1, and the number in its name and content makes a
    // mix-up between messages visible.
    const auto message = [this](int index) {
        const QByteArray number = QByteArray::number(index + 1);
        // The order of these tests matters because they overlap: 360 leaves 3 by 7, 10 by 50 and 0
        // by 90, and the first match makes it a PDF message. The loop that builds the expected
        // list must test in the same order.
        if (index % 7 == 3) {
            return mail("Belge " + number, {{"belge" + number + ".pdf", pdf + number}});
        }
        if (index % 50 == 10) {
            return mail("Kapanissiz " + number, {{"kapanissiz" + number + ".png", png}}, false);
        }
        // a.png and A.png differ only in case, so the second is expected as A (1).png.
        if (index % 90 == 0) {
            return mail("Iki ek " + number, {{"a.png", png + number}, {"A.png", number}});
        }
        return mail("Bilgi " + number, {});
    };
    const QString failure = server.fillInbox(kCount, message);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QStringList expected;
    QHash<QString, QByteArray> contents;
    // Repeats the branches of the message lambda with the same conditions; a change to one has to
    // be made in the other.
    for (int index = 0; index < kCount; ++index) {
        const QString uid = QString::number(index + 1);
        if (index % 7 == 3) {
            expected.append(
                inImportDir(uid + QStringLiteral("_belge") + uid + QStringLiteral(".pdf")));
            contents.insert(expected.last(), pdf + uid.toLatin1());
        } else if (index % 50 == 10) {
            expected.append(
                inImportDir(uid + QStringLiteral("_kapanissiz") + uid + QStringLiteral(".png")));
            contents.insert(expected.last(), png);
        } else if (index % 90 == 0) {
            expected.append(inImportDir(uid + QStringLiteral("_a.png")));
            contents.insert(expected.last(), png + uid.toLatin1());
            expected.append(inImportDir(uid + QStringLiteral("_A (1).png")));
            contents.insert(expected.last(), uid.toLatin1());
        }
    }

    QStringList statuses;
    const EmailFetchResult result = run(&statuses);
    ASSERT_EQ(result.error, std::nullopt) << server.log().toStdString();
    EXPECT_EQ(result.savedPaths, expected);
    for (const QString& path : expected) {
        EXPECT_EQ(readFile(path), contents.value(path)) << path.toStdString();
    }
    EXPECT_EQ(Account::getLastUid(), kCount);
    // Three connection steps and one line per message make 458, so index 3 holds the line for the
    // first message.
    ASSERT_EQ(statuses.size(), kCount + 3);
    EXPECT_EQ(statuses.at(3), QStringLiteral("1 / 455 e-posta işleniyor..."));
    EXPECT_EQ(statuses.last(), QStringLiteral("455 / 455 e-posta işleniyor..."));
    for (const QString& one : server.flags()) {
        EXPECT_FALSE(one.contains(QStringLiteral("\\Seen"))) << one.toStdString();
    }
    // The position is at the last UID, 455, so a second fetch finds nothing new.
    EXPECT_TRUE(run().savedPaths.isEmpty());
}

TEST_F(EmailImportServiceTest, NoAccountOrNoPasswordOpensNoConnection)
{
    // Only the password goes at first, so the account still exists and the missing password is
    // reported. After clear() the missing account is reported instead.
    SecureStore::instance().remove(Account::kPasswordKey);
    EXPECT_EQ(run().error, QStringLiteral("Kayıtlı şifre bulunamadı"));
    Account::clear();
    EXPECT_EQ(run().error, QStringLiteral("Hesap yapılandırılmamış"));
}

TEST_F(EmailImportServiceTest, ALineBreakInThePasswordIsRefusedBeforeConnecting)
{
    // Nothing listens on that port: a connection attempt would say so instead.
    Account::save(QStringLiteral("127.0.0.1"), QStringLiteral("p\r\nT002 LOGOUT"), 1, true,
                  DovecotTestServer::kUser);
    // In an IMAP command a line break ends the line, so the rest of such a password would be sent
    // as a command of its own. The refusal gives the same text as a wrong password.
    EXPECT_EQ(run().error, QStringLiteral("Kullanıcı adı veya şifre hatalı"));
}

struct FileNameCase {
    const char* label;
    qint64 uid;
    QString name;
    QString expected;
};

class AttachmentFileNames : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(AttachmentFileNames, AreSafeAndFit)
{
    // Starts empty for each case, so no counter is added and the result depends on the UID and the
    // name alone.
    QSet<QString> taken;
    const QString name =
        EmailImportService::attachmentFileName(GetParam().uid, GetParam().name, taken);
    EXPECT_EQ(name, GetParam().expected);
    // Common Linux file systems limit a name to 255 bytes, not characters, so the UTF-8 form is
    // measured.
    EXPECT_LE(name.toUtf8().size(), 255);
}

// The long name becomes 2 + 249 + 4 = 255 bytes: prefix, letters, extension. Each ş takes two
// bytes, so 124 of them give 2 + 248 + 5 = 255 and one more would not fit. Nine forbidden
// characters turn into nine underscores, after the one that follows the UID, while control
// characters are dropped without a replacement.
INSTANTIATE_TEST_SUITE_P(
    Names, AttachmentFileNames,
    ::testing::Values(
        FileNameCase{"ForbiddenCharacters", 42, QStringLiteral("a:b?.pdf"),
                     QStringLiteral("42_a_b_.pdf")},
        FileNameCase{"EveryForbiddenOneForOne", 1, QStringLiteral("\\/:*?\"<>|.png"),
                     QStringLiteral("1__________.png")},
        FileNameCase{
            "ControlCharactersDropped", 5,
            QStringLiteral("ra\tpor") + QChar(0x7F) + QChar(0x85) + QStringLiteral("\n.pdf"),
            QStringLiteral("5_rapor.pdf")},
        FileNameCase{"LongNameKeepsItsExtension", 9, QString(300, u'a') + QStringLiteral(".pdf"),
                     QStringLiteral("9_") + QString(249, u'a') + QStringLiteral(".pdf")},
        FileNameCase{"CutBetweenCharacters", 9, QString(200, u'ş') + QStringLiteral(".jpeg"),
                     QStringLiteral("9_") + QString(124, u'ş') + QStringLiteral(".jpeg")}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
