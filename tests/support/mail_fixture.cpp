/*
 * Assembles raw mail messages and pairs them with the attachments a parser should find in them.
 * The small builders nest: wrapped() encodes bytes, part() puts headers before them, multipart()
 * joins parts with a boundary, and mixed() wraps the result in a full message. programMessages()
 * uses these for the simple cases and spells out the mails whose exact header layout matters. The
 * builders check nothing, so callers must supply correct line endings and a boundary that does not
 * occur inside a part.
 */
#include "support/mail_fixture.h"

namespace MailFixture {

// 76 is a multiple of four, so each full line holds 57 whole bytes and can be decoded on its own.
// The last line ends in CR LF too, which lets a delimiter follow directly. Empty input gives an
// empty result.
QByteArray wrapped(const QByteArray& bytes)
{
    const QByteArray flat = bytes.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < flat.size(); i += 76) {
        out += flat.mid(i, 76) + "\r\n";
    }
    return out;
}

QByteArray part(const QByteArray& headers, const QByteArray& content)
{
    // `headers` must already end in CR LF, since the line break added here is the blank line that
    // ends the headers. Without it the first content line would be read as a header.
    return headers + "\r\n" + content;
}

QByteArray attachment(const QByteArray& type, const QByteArray& name, const QByteArray& bytes)
{
    return part("Content-Type: " + type + "; name=\"" + name +
                    "\"\r\nContent-Disposition: attachment; filename=\"" + name +
                    "\"\r\nContent-Transfer-Encoding: base64\r\n",
                wrapped(bytes));
}

// `boundary` is given without the two leading dashes, which are added here. The CR LF after each
// part belongs to the next delimiter, not to the part's content. An empty list still gives the
// preamble and the closing delimiter.
QByteArray multipart(const QByteArray& boundary, const QList<QByteArray>& parts)
{
    QByteArray body = "Bu bir MIME iletisidir.\r\n";
    for (const QByteArray& one : parts) {
        body += "--" + boundary + "\r\n" + one + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

// `headers` may be empty; otherwise its last line must end in CR LF, or the blank line before the
// body is lost.
QByteArray message(const QByteArray& headers, const QByteArray& body)
{
    return "From: gonderen@firma.test\r\nTo: belge@firma.test\r\nSubject: Belgeler\r\n" + headers +
           "\r\n" + body;
}

// To nest one multipart in another, give them different boundaries; the default suits only one
// level.
QByteArray mixed(const QList<QByteArray>& parts, const QByteArray& boundary)
{
    return message(
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n",
        multipart(boundary, parts));
}

QByteArray uuencoded(const QByteArray& name, const QByteArray& bytes)
{
    // Six-bit values move into printable ASCII: 1 becomes '!' and 63 becomes '_'. Zero would
    // become a space, which is easily lost at a line's end, so the backquote stands for it.
    const auto character = [](int value) { return char(value == 0 ? '`' : value + 32); };
    QByteArray out = "begin 644 " + name + "\r\n";
    // Each line starts with its own byte count as a character. The 60 bytes of kPdf + kPdf give
    // lines of 45 and 15 bytes, which start with 'M' and '/'.
    for (qsizetype at = 0; at < bytes.size(); at += 45) {
        const QByteArray line = bytes.mid(at, 45);
        out += character(int(line.size()));
        for (qsizetype i = 0; i < line.size(); i += 3) {
            const auto byte = [&](qsizetype k) {
                // A last group of fewer than three bytes is filled up with zeros; the count at the
                // start of the line tells a decoder how many bytes are real.
                return k < line.size() ? static_cast<unsigned char>(line[k]) : 0u;
            };
            // Three bytes become four characters, highest bits first. "pdf" is 70 64 66 in hex,
            // which splits into 28, 6, 17 and 38 and gives "<&1F"; with its count the line reads
            // "#<&1F".
            const unsigned group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
            for (int shift = 18; shift >= 0; shift -= 6) {
                out += character(int((group >> shift) & 0x3F));
            }
        }
        out += "\r\n";
    }
    // The lone backquote is a line of zero bytes, which marks the end of the data before "end".
    return out + "`\r\nend\r\n";
}

// Each message is a local string, paired with its expected attachments in the list at the end;
// change the two together. In the spelled-out mails the delimiter lines repeat the boundary from
// the header with two more dashes in front, so a changed boundary must be changed in every place.
// Literals with \x escapes are split before the next letter, because an escape would swallow a
// following hex digit such as the "a" of "antiye".
QList<ProgramMessage> programMessages()
{
    // The names are percent-encoded UTF-8 with the charset in front. The second is cut into the
    // pieces *0* and *1*, and only the first piece names the charset, so the pieces must be joined
    // in order; the space between them is the %20 that opens the second. That part is labelled a
    // PDF but carries other bytes, which tells its content apart from the first one's.
    const QByteArray thunderbird =
        "Message-ID: <4f1c2a9e-1b2c-4d5e-8f90-0a1b2c3d4e5f@firma.test>\r\n"
        "Date: Tue, 3 Feb 2026 10:12:44 +0300\r\n"
        "MIME-Version: 1.0\r\n"
        "User-Agent: Mozilla Thunderbird\r\n"
        "Content-Language: tr\r\n"
        "To: belge@firma.test\r\n"
        "From: =?UTF-8?Q?Ay=C5=9Fe_Y=C4=B1lmaz?= <ayse@musteri.test>\r\n"
        "Subject: =?UTF-8?Q?=C5=9Eubat_faturalar=C4=B1?=\r\n"
        "Content-Type: multipart/mixed; boundary=\"------------Wz0XnGgJ3s9l8kQ0a1b2c3d4\"\r\n"
        "\r\n"
        "This is a multi-part message in MIME format.\r\n"
        "--------------Wz0XnGgJ3s9l8kQ0a1b2c3d4\r\n"
        "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
        "Content-Transfer-Encoding: 8bit\r\n"
        "\r\n"
        "Merhaba, faturalar ektedir.\r\n"
        "\r\n"
        "--------------Wz0XnGgJ3s9l8kQ0a1b2c3d4\r\n"
        "Content-Type: application/pdf; name*=UTF-8''Fatura_%C5%9Eubat%2Epdf\r\n"
        "Content-Disposition: attachment; filename*=UTF-8''Fatura_%C5%9Eubat%2Epdf\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kPdf) +
        "--------------Wz0XnGgJ3s9l8kQ0a1b2c3d4\r\n"
        "Content-Type: application/pdf;\r\n"
        " name*0*=UTF-8''%C4%B0%C5%9F%20G%C3%BCvenli%C4%9Fi%20E%C4%9Fitim%20Sertifikas%C4%B1;\r\n"
        " name*1*=%20%C3%96zg%C3%BCr%20%C3%87elik%2Epdf\r\n"
        "Content-Disposition: attachment;\r\n"
        " filename*0*=UTF-8''%C4%B0%C5%9F%20G%C3%BCvenli%C4%9Fi%20E%C4%9Fitim%20Sertifikas%C4%B1;"
        "\r\n"
        " filename*1*=%20%C3%96zg%C3%BCr%20%C3%87elik%2Epdf\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kPng + "ikinci") +
        "--------------Wz0XnGgJ3s9l8kQ0a1b2c3d4\r\n"
        "Content-Type: image/jpeg; name*=UTF-8''Cours-%C3%A9t%C3%A9.jpg\r\n"
        "Content-Disposition: attachment; filename*=UTF-8''Cours-%C3%A9t%C3%A9.jpg\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kJpeg) + "\r\n--------------Wz0XnGgJ3s9l8kQ0a1b2c3d4--\r\n";

    // The same name comes in two forms: percent-encoded in Content-Disposition and as an encoded
    // word inside quotes in Content-Type. Both decode to one name, and the message must give one
    // attachment. The last part is text with nothing but blank lines and is not expected as an
    // attachment.
    const QByteArray appleMail =
        "From: =?utf-8?Q?Mehmet_=C3=96z?= <mehmet@musteri.test>\r\n"
        "Content-Type: multipart/mixed;\r\n"
        "\tboundary=\"Apple-Mail=_5B5E2F2C-1D3A-4B7C-9E8F-0A1B2C3D4E5F\"\r\n"
        "Mime-Version: 1.0 (Mac OS X Mail 16.0 \\(3774.300.61.1.2\\))\r\n"
        "Subject: Dekont\r\n"
        "Date: Wed, 4 Feb 2026 09:01:02 +0300\r\n"
        "To: belge@firma.test\r\n"
        "\r\n"
        "\r\n"
        "--Apple-Mail=_5B5E2F2C-1D3A-4B7C-9E8F-0A1B2C3D4E5F\r\n"
        "Content-Disposition: attachment;\r\n"
        "\tfilename*=utf-8''%C3%96deme%20dekontu%20%C5%9Eubat.pdf\r\n"
        "Content-Type: application/pdf;\r\n"
        "\tx-unix-mode=0644;\r\n"
        "\tname=\"=?utf-8?Q?=C3=96deme_dekontu_=C5=9Eubat=2Epdf?=\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kPdf) +
        "\r\n--Apple-Mail=_5B5E2F2C-1D3A-4B7C-9E8F-0A1B2C3D4E5F\r\n"
        "Content-Transfer-Encoding: 7bit\r\n"
        "Content-Type: text/plain;\r\n"
        "\tcharset=us-ascii\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "--Apple-Mail=_5B5E2F2C-1D3A-4B7C-9E8F-0A1B2C3D4E5F--\r\n";

    // Outlook folds a long name into several encoded words, in the Turkish code page or in
    // UTF-8 cut between the bytes of a letter, each word padded on its own.
    const QByteArray outlook =
        "From: =?windows-1254?Q?Ahmet_I=FE=FDk?= <ahmet@musteri.test>\r\n"
        "To: \"belge@firma.test\" <belge@firma.test>\r\n"
        "Subject: =?windows-1254?Q?=DEubat_faturas=FD?=\r\n"
        "Thread-Topic: =?windows-1254?Q?=DEubat_faturas=FD?=\r\n"
        "Date: Thu, 5 Feb 2026 11:22:33 +0000\r\n"
        "Message-ID: <AM0PR01MB1234ABCD@AM0PR01MB1234.eurprd01.prod.outlook.test>\r\n"
        "Accept-Language: tr-TR, en-US\r\n"
        "Content-Language: tr-TR\r\n"
        "Content-Type: multipart/mixed;\r\n"
        "\tboundary=\"_004_AM0PR01MB1234ABCDAM0PR01MB1234eurp_\"\r\n"
        "MIME-Version: 1.0\r\n"
        "\r\n"
        "--_004_AM0PR01MB1234ABCDAM0PR01MB1234eurp_\r\n"
        "Content-Type: text/plain; charset=\"windows-1254\"\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n"
        "\r\n"
        "Ekte=FDdir.\r\n"
        "\r\n"
        "--_004_AM0PR01MB1234ABCDAM0PR01MB1234eurp_\r\n"
        "Content-Type: application/pdf;\r\n"
        "\tname=\"=?windows-1254?B?1mRlbWUgZGVrb250dSA=?=\r\n"
        " =?windows-1254?B?3f4gR/x2ZW5safBpLnBkZg==?=\"\r\n"
        "Content-Description: =?windows-1254?B?1mRlbWUgZGVrb250dSA=?=\r\n"
        "Content-Disposition: attachment;\r\n"
        "\tfilename=\"=?windows-1254?B?1mRlbWUgZGVrb250dSA=?=\r\n"
        " =?windows-1254?B?3f4gR/x2ZW5safBpLnBkZg==?=\"; size=30;\r\n"
        "\tcreation-date=\"Thu, 05 Feb 2026 11:22:00 GMT\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kPdf) +
        "\r\n--_004_AM0PR01MB1234ABCDAM0PR01MB1234eurp_\r\n"
        "Content-Type: application/pdf; name=\"=?utf-8?B?RmF0dXJhX8U=?=\r\n"
        " =?utf-8?B?nnViYXQucGRm?=\"\r\n"
        "Content-Disposition: attachment; filename=\"=?utf-8?B?RmF0dXJhX8U=?=\r\n"
        " =?utf-8?B?nnViYXQucGRm?=\"; size=12\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped("ikinci pdf") +
        "\r\n--_004_AM0PR01MB1234ABCDAM0PR01MB1234eurp_\r\n"
        "Content-Type: image/png; name=\"=?utf-8?B?xZ51YmF0IGZhdHVyYXPEsSAyMDI2?=\r\n"
        " =?utf-8?B?IG5vIDEyLnBuZw==?=\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kPng) + "\r\n--_004_AM0PR01MB1234ABCDAM0PR01MB1234eurp_--\r\n";

    // Capital BOUNDARY (Pine and Lotus Notes write it so) and raw 8-bit part headers: UTF-8
    // from a web mail and windows-1254 from an old desktop program.
    const QByteArray capitals =
        "From: muhasebe@musteri.test\r\n"
        "Subject: Belgeler\r\n"
        "MIME-Version: 1.0\r\n"
        "Content-Type: MULTIPART/MIXED; BOUNDARY=\"0-1234567-89@alpine\"\r\n"
        "\r\n"
        "--0-1234567-89@alpine\r\n"
        "Content-Type: TEXT/PLAIN; charset=US-ASCII\r\n"
        "\r\n"
        "Ekte.\r\n"
        "--0-1234567-89@alpine\r\n"
        "Content-Type: APPLICATION/PDF; NAME=\"\xC5\x9E"
        "ubat faturas\xC4\xB1.pdf\"\r\n"
        "Content-Transfer-Encoding: BASE64\r\n"
        "Content-Disposition: ATTACHMENT; FILENAME=\"\xC5\x9E"
        "ubat faturas\xC4\xB1.pdf\"\r\n"
        "\r\n" +
        wrapped(kPdf) +
        "--0-1234567-89@alpine\r\n"
        "Content-Type: image/jpeg; name=\"\xDE"
        "antiye \xFC\xE7.jpg\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kJpeg) + "--0-1234567-89@alpine--\r\n";

    // The inner boundary starts with the whole outer one, as some mail libraries number them.
    const QByteArray extended =
        "From: sistem@musteri.test\r\n"
        "Subject: Rapor\r\n"
        "MIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"----=_Part_0_1\"\r\n"
        "\r\n"
        "------=_Part_0_1\r\n"
        "Content-Type: multipart/related; boundary=\"----=_Part_0_1_2\"\r\n"
        "\r\n"
        "------=_Part_0_1_2\r\n"
        "Content-Type: text/html; charset=UTF-8\r\n"
        "\r\n"
        "<p>Rapor</p>\r\n"
        "------=_Part_0_1_2\r\n"
        "Content-Type: image/png; name=logo.png\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kPng) +
        "------=_Part_0_1_2--\r\n"
        "\r\n"
        "------=_Part_0_1\r\n"
        "Content-Type: application/pdf; name=rapor.pdf\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "\r\n" +
        wrapped(kPdf) + "------=_Part_0_1--\r\n";

    // A transfer cut short: the last group of four lacks its padding, or a character.
    const QByteArray padded = QByteArray(kPdf + "s").toBase64();
    // The first text has 18 characters: 16 give 12 bytes and the last two, "Rg", give the final
    // "F". The second needs the extra "s": the 30 bytes of kPdf encode without padding, while 31
    // give 44 characters ending in "==", which are cut to 42. The third has padding in the middle,
    // so decoding must go on after it to join "%PDF" and "-1".
    const QByteArray shortBase64 =
        mixed({part("Content-Type: application/pdf; name=\"eksik.pdf\"\r\n"
                    "Content-Transfer-Encoding: base64\r\n",
                    QByteArray("JVBERi0xLjQKJVBERg")),
               part("Content-Type: application/pdf; name=\"dolgusuz.pdf\"\r\n"
                    "Content-Transfer-Encoding: base64\r\n",
                    padded.left(padded.indexOf('=')) + "\r\n"),
               part("Content-Type: application/pdf; name=\"parcali.pdf\"\r\n"
                    "Content-Transfer-Encoding: base64\r\n",
                    "JVBERg==\r\nLTE=\r\n")});

    // Old programs send the file in the text, uuencoded; some label a part x-uuencode.
    const QByteArray uuText =
        "From: eski@musteri.test\r\nSubject: Tarama\r\n\r\nEkte tarama var.\r\n\r\n" +
        uuencoded("tarama.pdf", kPdf + kPdf) + "\r\nSaygilar\r\n";
    // Two parts yield three attachments. The first is declared as uuencoded; the second is plain
    // text with two files back to back, so a search must go on after the first "end".
    const QByteArray uuPart =
        mixed({part("Content-Type: application/octet-stream; name=\"foto.jpg\"\r\n"
                    "Content-Transfer-Encoding: x-uuencode\r\n",
                    uuencoded("foto.jpg", kJpeg)),
               part("Content-Type: text/plain\r\n",
                    "Iki ek:\r\n" + uuencoded("a.png", kPng) + uuencoded("b.pdf", "pdf"))});

    // "Forward as attachment": the whole mail, its PDF inside, as one message/rfc822 part.
    const QByteArray forwarded = mixed(
        {kText,
         part("Content-Type: message/rfc822\r\n"
              "Content-Disposition: attachment; filename=\"Fwd Fatura.eml\"\r\n",
              "From: tedarikci@musteri.test\r\nSubject: Fatura\r\nMIME-Version: "
              "1.0\r\nContent-Type: multipart/mixed; boundary=\"ic-sinir\"\r\n\r\n" +
                  multipart("ic-sinir", {kText, attachment("application/pdf", "ic.pdf", kPdf)}))});

    // The charset label decides the letters: byte DE is Ş in ISO-8859-9 but Þ in ISO-8859-1, so
    // reading the first name as Latin-1 would spoil it. The bytes of the last name, FC and DF,
    // mean ü and ß in both.
    const QByteArray turkishLatin = mixed(
        {part("Content-Type: application/pdf; name=\"=?iso-8859-9?Q?=DEubat_Faturas=FD.pdf?=\"\r\n"
              "Content-Transfer-Encoding: base64\r\n",
              wrapped(kPdf)),
         part("Content-Type: image/jpeg\r\nContent-Disposition: attachment; "
              "filename*=iso-8859-9''G%FCl%20A%F0a%E7.jpg\r\n"
              "Content-Transfer-Encoding: base64\r\n",
              wrapped(kJpeg)),
         part("Content-Type: image/png\r\nContent-Disposition: attachment; "
              "filename*=ISO-8859-1''Gr%FC%DFe.png\r\n"
              "Content-Transfer-Encoding: base64\r\n",
              wrapped(kPng))});

    // Attachments are listed in the order they stand in the message. Text and HTML bodies are left
    // out, but logo.png is expected although it has no Content-Disposition. For the forwarded mail
    // only the inner PDF counts, not the .eml around it. Outlook's second name shows why encoded
    // words must be joined as bytes before decoding: Ş is C5 9E, with C5 ending one word and 9E
    // starting the next.
    return {
        {"ThunderbirdRfc2231WithContinuations",
         thunderbird,
         {{QStringLiteral("Fatura_Şubat.pdf"), kPdf},
          {QStringLiteral("İş Güvenliği Eğitim Sertifikası Özgür Çelik.pdf"), kPng + "ikinci"},
          {QStringLiteral("Cours-été.jpg"), kJpeg}}},
        {"AppleMailRfc2231BesideAnEncodedName",
         appleMail,
         {{QStringLiteral("Ödeme dekontu Şubat.pdf"), kPdf}}},
        {"OutlookSplitEncodedWords",
         outlook,
         {{QStringLiteral("Ödeme dekontu İş Güvenliği.pdf"), kPdf},
          {QStringLiteral("Fatura_Şubat.pdf"), "ikinci pdf"},
          {QStringLiteral("Şubat faturası 2026 no 12.png"), kPng}}},
        {"CapitalBoundaryAndEightBitHeaders",
         capitals,
         {{QStringLiteral("Şubat faturası.pdf"), kPdf}, {QStringLiteral("Şantiye üç.jpg"), kJpeg}}},
        {"NestedBoundaryExtendingTheOuterOne", extended, {{"logo.png", kPng}, {"rapor.pdf", kPdf}}},
        {"Base64OfTheWrongLength",
         shortBase64,
         {{"eksik.pdf", "%PDF-1.4\n%PDF"},
          {"dolgusuz.pdf", kPdf + "s"},
          {"parcali.pdf", "%PDF-1"}}},
        {"UuencodedInTheText", uuText, {{"tarama.pdf", kPdf + kPdf}}},
        {"UuencodedParts", uuPart, {{"foto.jpg", kJpeg}, {"a.png", kPng}, {"b.pdf", "pdf"}}},
        {"PdfInsideAForwardedMessage", forwarded, {{"ic.pdf", kPdf}}},
        {"Iso88599Names",
         turkishLatin,
         {{QStringLiteral("Şubat Faturası.pdf"), kPdf},
          {QStringLiteral("Gül Ağaç.jpg"), kJpeg},
          {QStringLiteral("Grüße.png"), kPng}}},
    };
}

}  // namespace MailFixture
