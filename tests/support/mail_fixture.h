#pragma once

#include <QByteArray>
#include <QList>

#include "services/email_mime_parser.h"

// Raw mail messages for the mail intake tests, written as mail programs write them.
namespace MailFixture {

inline const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% test belgesi\n%%EOF\n");
inline const QByteArray kJpeg = QByteArrayLiteral("\xFF\xD8\xFF\xE0 jpeg \x00\x01 bytes");
inline const QByteArray kPng = QByteArrayLiteral("\x89PNG\r\n\x1A\n png bytes");
inline const QByteArray kText =
    QByteArrayLiteral("Content-Type: text/plain; charset=utf-8\r\n\r\nMerhaba");

// Base64 in lines of 76 characters.
QByteArray wrapped(const QByteArray& bytes);
// A part: its header lines (each ending in CR LF), the blank line and its content.
QByteArray part(const QByteArray& headers, const QByteArray& content);
// A base64 attachment named in Content-Type and Content-Disposition.
QByteArray attachment(const QByteArray& type, const QByteArray& name, const QByteArray& bytes);
// The parts joined with their delimiters and the closing one, after a preamble.
QByteArray multipart(const QByteArray& boundary, const QList<QByteArray>& parts);
// A message from gonderen@firma.test, subject "Belgeler", with these further header lines.
QByteArray message(const QByteArray& headers, const QByteArray& body);
// A multipart/mixed message of these parts.
QByteArray mixed(const QList<QByteArray>& parts, const QByteArray& boundary = "sinir-1");
// A file uuencoded as old mail programs put it into the text: "begin", lines of 45 bytes, "end".
QByteArray uuencoded(const QByteArray& name, const QByteArray& bytes);

// One message as a mail program writes it, with the attachments it carries.
struct ProgramMessage {
    const char* label;
    QByteArray raw;
    QList<ParsedEmailAttachment> attachments;
};

// Thunderbird, Apple Mail, Outlook and Alpine messages with Turkish and other non-ASCII names,
// nested boundaries, wrong-length base64, uuencode and a forwarded message: every case on which
// the intake once lost attachments.
QList<ProgramMessage> programMessages();

}  // namespace MailFixture
