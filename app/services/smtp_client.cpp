/*
 * Speaks the client side of SMTP over a MailLink, one command and one reply at a time. Commands go
 * through command, which writes the line, lets readResponse gather the reply and compares its
 * code; a mismatch ends in refuse, which throws. The greeting and the mail text are handled
 * outside it, since the first answers no command and the second brings its own closing line. Each
 * step relies on the server state the step before it left.
 */
#include "services/smtp_client.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

#include "services/mail_link.h"
#include "services/smtp_exception.h"

namespace {

const QString kLineBreak =
    QStringLiteral("E-posta adresi veya konu satır sonu içeremez; posta gönderilmedi.");
const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kEhlo = QByteArrayLiteral("EHLO orvanta");
const QByteArray kAuthLogin = QByteArrayLiteral("AUTH LOGIN");
const QByteArray kData = QByteArrayLiteral("DATA");
const QByteArray kQuit = QByteArrayLiteral("QUIT");

// One setting for the whole process; the constructor hands it to the link, so it has to be set
// before the client is made.
std::optional<QSslConfiguration>& sslOverride()
{
    static std::optional<QSslConfiguration> configuration;
    return configuration;
}

// A CR or LF inside a value would end its command or header line early, and the rest would be read
// as a line of its own.
bool hasLineBreak(const QString& value)
{
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

// RFC 2047 words of at most 45 bytes of whole characters each, so every word stays within
// the 75 characters a header word may have.
QByteArray encodedSubject(const QString& subject)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < subject.size(); ++i) {
        // A surrogate pair is taken as one character, since half of it has no UTF-8 form.
        const qsizetype width = subject.at(i).isHighSurrogate() && i + 1 < subject.size() ? 2 : 1;
        const QByteArray bytes = subject.mid(i, width).toUtf8();
        i += width - 1;
        // With 44 bytes held, a two-byte letter would make 46 and so opens a new word. A full word
        // of 45 bytes becomes 60 in base64, 72 with its 12 characters of framing.
        if (chunk.size() + bytes.size() > 45) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    // An empty subject still yields one word, an empty one.
    if (!chunk.isEmpty() || words.isEmpty()) {
        words.append(chunk);
    }
    QList<QByteArray> encoded;
    for (const QByteArray& word : words) {
        encoded.append("=?UTF-8?B?" + word.toBase64() + "?=");
    }
    // The blank after the line break marks a continued header line; readers drop both between two
    // encoded words.
    return encoded.join("\r\n ");
}

QString messageDomain(const QString& fromAddress)
{
    // An address without an @, or with nothing after the last one, gets the fixed name, so the
    // Message-ID still has a right-hand side.
    const qsizetype at = fromAddress.lastIndexOf(QLatin1Char('@'));
    const QString domain = at < 0 ? QString() : fromAddress.mid(at + 1).trimmed();
    return domain.isEmpty() ? QStringLiteral("orvanta") : domain;
}

}  // namespace

SmtpClient::SmtpClient(QString host, int port, QObject* parent)
    : QObject(parent),
      m_link(new MailLink(
          std::move(host), port, kWaitLimitMs, sslOverride(),
          [](const QString& message) { return std::make_exception_ptr(SmtpException(message)); },
          this))
{}

SmtpClient::~SmtpClient() = default;

void SmtpClient::setSslConfiguration(const std::optional<QSslConfiguration>& configuration)
{
    sslOverride() = configuration;
}

QCoro::Task<> SmtpClient::connectToServer()
{
    co_await m_link->open();
    const Reply greeting = co_await readResponse();
    if (greeting.code != 220) {
        refuse(greeting);
    }
}

QCoro::Task<> SmtpClient::login(QString username, QString password)
{
    co_await command(kEhlo, 250);
    // EHLO stays outside the try, so a refusal there keeps the server's own text; from AUTH LOGIN
    // on, an SmtpException is replaced by the common login message.
    bool refused = false;
    try {
        co_await command(kAuthLogin, 334);
        // The server asks for the name and then the password with 334, each to be sent in base64;
        // 235 accepts the login.
        co_await command(username.toUtf8().toBase64(), 334);
        co_await command(password.toUtf8().toBase64(), 235);
    } catch (const SmtpException&) {
        refused = true;
    }
    if (refused) {
        throw SmtpException(MailLink::loginFailedText());
    }
}

QCoro::Task<> SmtpClient::sendMail(QString body, QString fromAddress, QString subject,
                                   QString toAddress)
{
    if (hasLineBreak(fromAddress) || hasLineBreak(toAddress) || hasLineBreak(subject)) {
        throw SmtpException(kLineBreak);
    }
    const QByteArray mailFrom = "MAIL FROM:<" + fromAddress.toUtf8() + '>';
    const QByteArray rcptTo = "RCPT TO:<" + toAddress.toUtf8() + '>';
    co_await command(mailFrom, 250);
    // 251: the server forwards to a mailbox elsewhere, also a success.
    co_await command(rcptTo, 250, 251);
    co_await command(kData, 354);
    // Written directly, because command would add another CR LF after the closing dot line.
    m_link->write(messageText(body, fromAddress, subject, toAddress));
    const Reply accepted = co_await readResponse();
    if (accepted.code != 250) {
        refuse(accepted);
    }
}

QCoro::Task<> SmtpClient::quit()
{
    try {
        co_await command(kQuit, 221);
    } catch (...) {
        // The mail is out or the dialogue already failed; nothing is left to report.
    }
}

void SmtpClient::close()
{
    m_link->close(true);
}

QByteArray SmtpClient::messageText(const QString& body, const QString& fromAddress,
                                   const QString& subject, const QString& toAddress)
{
    const QString head = QStringLiteral("From: %1\r\nTo: %2\r\n").arg(fromAddress, toAddress);
    QByteArray text = head.toUtf8();
    text += "Subject: " + encodedSubject(subject) + kCrLf;
    text += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + kCrLf;
    text += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
            messageDomain(fromAddress).toUtf8() + '>' + kCrLf;
    text +=
        "MIME-Version: 1.0\r\n"
        "Content-Type: text/plain; charset=UTF-8\r\n"
        "Content-Transfer-Encoding: 8bit\r\n\r\n";
    // CR LF stands first in the pattern, so the pair counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = body.split(lineBreak);
    for (QString& line : lines) {
        // A line holding a single dot would end the mail. Doubled, ".son" travels as "..son" and
        // the server takes one dot off again.
        if (line.startsWith(QLatin1Char('.'))) {
            line.prepend(QLatin1Char('.'));
        }
    }
    text += lines.join(QStringLiteral("\r\n")).toUtf8();
    text += "\r\n.\r\n";
    return text;
}

QCoro::Task<SmtpClient::Reply> SmtpClient::readResponse()
{
    Reply reply;
    for (;;) {
        const QString line = co_await m_link->readLine();
        reply.lines.append(line);
        // "250-…" lines continue the reply; "250 …" or a short line ends it.
        if (line.size() < 4 || line.at(3) == QLatin1Char(' ')) {
            break;
        }
    }
    // The code comes from the last line; one that does not start with a number gives 0, which no
    // step expects.
    bool ok = false;
    const int code = reply.lines.last().left(3).toInt(&ok);
    reply.code = ok ? code : 0;
    // Replies of 400 and above throw here, before any caller compares codes; a lower unexpected
    // code is left to the caller.
    if (reply.code >= 400) {
        refuse(reply);
    }
    co_return reply;
}

QCoro::Task<SmtpClient::Reply> SmtpClient::command(QByteArray line, int expected, int alsoExpected)
{
    m_link->write(line + kCrLf);
    const Reply reply = co_await readResponse();
    if (reply.code != expected && reply.code != alsoExpected) {
        refuse(reply);
    }
    co_return reply;
}

void SmtpClient::refuse(const Reply& reply)
{
    throw SmtpException(QStringLiteral("Sunucu hatası: ") + reply.lines.join(QLatin1Char(' ')));
}
