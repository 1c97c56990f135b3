#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include "services/email_mime_parser.h"

namespace {

const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% test belgesi\n%%EOF\n");
const QByteArray kJpeg = QByteArrayLiteral("\xFF\xD8\xFF\xE0 jpeg \x00\x01 bytes");
const QByteArray kPng = QByteArrayLiteral("\x89PNG\r\n\x1A\n png bytes");

// Base64 in lines of 76 characters, as mail programs write it.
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
    return headers + "\r\n" + content;
}

QByteArray attachment(const QByteArray& type, const QByteArray& name, const QByteArray& bytes)
{
    return part("Content-Type: " + type + "; name=\"" + name +
                    "\"\r\nContent-Disposition: attachment; filename=\"" + name +
                    "\"\r\nContent-Transfer-Encoding: base64\r\n",
                wrapped(bytes));
}

// The parts joined with their delimiters and the closing one, CR LF at the end.
QByteArray multipart(const QByteArray& boundary, const QList<QByteArray>& parts)
{
    QByteArray body = "Bu bir MIME iletisidir.\r\n";
    for (const QByteArray& one : parts) {
        body += "--" + boundary + "\r\n" + one + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

QByteArray message(const QByteArray& headers, const QByteArray& body)
{
    return "From: gonderen@firma.test\r\nTo: belge@firma.test\r\nSubject: Belgeler\r\n" + headers +
           "\r\n" + body;
}

QByteArray mixed(const QList<QByteArray>& parts, const QByteArray& boundary = "sinir-1")
{
    return message(
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n",
        multipart(boundary, parts));
}

const QByteArray kText = part("Content-Type: text/plain; charset=utf-8\r\n", "Merhaba");

using Found = QList<ParsedEmailAttachment>;

struct MimeCase {
    const char* label;
    QByteArray raw;
    Found expected;
    bool fails = false;
};

std::ostream& operator<<(std::ostream& out, const MimeCase& c)
{
    return out << c.label;
}

QList<MimeCase> mimeCases()
{
    const QByteArray nested = mixed(
        {part("Content-Type: multipart/alternative; boundary=\"alt\"\r\n",
              multipart("alt", {kText, part("Content-Type: text/html\r\n", "<p>Merhaba</p>")})),
         part("Content-Type: multipart/related; boundary=\"rel\"\r\n",
              multipart("rel",
                        {part("Content-Type: multipart/alternative; boundary=\"deep\"\r\n",
                              multipart("deep", {attachment("application/pdf", "ic.pdf", kPdf)})),
                         attachment("image/jpeg", "foto.jpg", kJpeg)})),
         attachment("image/png", "logo.png", kPng)});
    return {
        {"SingleLeafMessage",
         message("Content-Type: application/pdf; name=\"Rapor.PDF\"\r\n"
                 "Content-Transfer-Encoding: base64\r\n",
                 wrapped(kPdf)),
         {{"Rapor.PDF", kPdf}}},
        {"NestedThreeDeepInMessageOrder",
         nested,
         {{"ic.pdf", kPdf}, {"foto.jpg", kJpeg}, {"logo.png", kPng}}},
        {"OtherKindsArePassedOver",
         mixed({attachment("image/tiff", "tarama.tiff", kPng),
                attachment("image/gif", "a.gif", kPng),
                attachment("application/msword", "b.docx", kPdf), kText}),
         {}},
        {"NoTransferEncodingIs7bit",
         mixed({part("Content-Type: application/pdf; name=\"duz.pdf\"\r\n", "duz icerik")}),
         {{"duz.pdf", "duz icerik"}}},
        {"QuotedPrintableIsSkipped",
         mixed({part("Content-Type: application/pdf; name=\"qp.pdf\"\r\n"
                     "Content-Transfer-Encoding: quoted-printable\r\n",
                     "%PDF=0A")}),
         {}},
        {"Base64OfBlanksIsEmpty",
         mixed({part("Content-Type: application/pdf; name=\"bos.pdf\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n",
                     "  \r\n \t")}),
         {{"bos.pdf", ""}}},
        {"Base64OutsideTheAlphabetIsSkipped",
         mixed({part("Content-Type: application/pdf; name=\"kotu.pdf\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n",
                     "JVBE*i0x\r\n")}),
         {}},
        {"UrlSafeBase64IsRead",
         mixed({part("Content-Type: image/png; name=\"u.png\"\r\n"
                     "Content-Transfer-Encoding: BASE64 \r\n",
                     QByteArray("\xFB\xFF\xBE").toBase64(QByteArray::Base64UrlEncoding))}),
         {{"u.png", "\xFB\xFF\xBE"}}},
        {"Utf8EncodedWord",
         mixed({attachment(
             "application/pdf",
             "=?UTF-8?B?" + QStringLiteral("Çalışan Şöförü.pdf").toUtf8().toBase64() + "?=",
             kPdf)}),
         {{QStringLiteral("Çalışan Şöförü.pdf"), kPdf}}},
        {"OtherCharsetReadsAsUtf8WithReplacement",
         mixed({attachment("application/pdf",
                           "=?windows-1254?B?" +
                               QByteArray("\xC7"
                                          "al.pdf")
                                   .toBase64() +
                               "?=",
                           kPdf)}),
         {{QString(QChar(0xFFFD)) + QStringLiteral("al.pdf"), kPdf}}},
        {"QWordInLatin1",
         mixed({attachment("application/pdf", "=?iso-8859-1?Q?r=E9sum=E9_son.pdf?=", kPdf)}),
         {{QStringLiteral("résumé son.pdf"), kPdf}}},
        {"OnlyTheFirstWordCounts",
         mixed({attachment("application/pdf", "=?UTF-8?Q?rapor?= =?UTF-8?Q?.pdf?=", kPdf),
                attachment("application/pdf", "=?UTF-8?Q?ek.pdf?= =?UTF-8?Q?_son?=", kPdf)}),
         {{"ek.pdf", kPdf}}},
        {"UndecodableWordStaysAsWritten",
         mixed({attachment("application/pdf", "=?UTF-8?B?abc?=.pdf", kPdf),
                attachment("application/pdf", "=?UTF-8?B?abc?=", kPdf)}),
         {{"=?UTF-8?B?abc?=.pdf", kPdf}}},
        {"Rfc2231ParameterIsTakenLiterally",
         mixed({part("Content-Type: application/pdf\r\nContent-Disposition: attachment; "
                     "filename*=UTF-8''rapor%20son.pdf\r\nContent-Transfer-Encoding: base64\r\n",
                     wrapped(kPdf))}),
         {{"UTF-8''rapor%20son.pdf", kPdf}}},
        {"ContinuedNameFallsBackToContentType",
         mixed({part("Content-Type: application/pdf; name=\"tam.pdf\"\r\nContent-Disposition: "
                     "attachment; filename*0=\"ta\"; filename*1=\"m.pdf\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n",
                     wrapped(kPdf))}),
         {{"tam.pdf", kPdf}}},
        {"CapitalBoundaryIsNoBoundary",
         message("Content-Type: multipart/mixed; Boundary=\"s\"\r\n",
                 multipart("s", {attachment("application/pdf", "a.pdf", kPdf)})),
         {}},
        {"InlineImageWithNameIsTaken",
         mixed({part("Content-Type: image/png\r\nContent-Disposition: inline; filename=logo.png\r\n"
                     "Content-ID: <logo>\r\nContent-Transfer-Encoding: base64\r\n",
                     wrapped(kPng))}),
         {{"logo.png", kPng}}},
        {"LfOnlyMessageSplitsAtTheFirstBlankLine",
         "Subject: x\nContent-Type: application/pdf; name=\"lf.pdf\"\n\nicerik\n\nson",
         {{"lf.pdf", "icerik\n\nson"}}},
        {"NoHeaderEndNoAttachments", "Subject: yalniz baslik\r\n", {}},
        {"FoldedPartHeaderContinuesDirectly",
         mixed({part("Content-Type: application/pdf;\r\n name=\"kat\r\n  lanmis.pdf\"\r\n", "x")}),
         {{"katlanmis.pdf", "x"}}},
        {"BlanksAfterTheDelimiterAreAllowed",
         message("Content-Type: multipart/mixed; boundary=b\r\n",
                 "--b  \t\r\n" + attachment("application/pdf", "a.pdf", kPdf) +
                     "\r\n--b-- \r\n"
                     "epilog metni"),
         {{"a.pdf", kPdf}}},
        {"ClosingDelimiterMayEndTheBody",
         message("Content-Type: multipart/mixed; boundary=b\r\n",
                 "--b\r\n" + attachment("application/pdf", "a.pdf", kPdf) + "\r\n--b--"),
         {{"a.pdf", kPdf}}},
        {"MissingClosingDelimiterFails",
         message("Content-Type: multipart/mixed; boundary=b\r\n",
                 "--b\r\n" + attachment("application/pdf", "a.pdf", kPdf)),
         {},
         true},
        {"NoDelimiterAtAllFails",
         message("Content-Type: multipart/mixed; boundary=b\r\n", "sadece metin\r\n"),
         {},
         true},
        {"JunkOnTheDelimiterLineFails",
         message("Content-Type: multipart/mixed; boundary=b\r\n",
                 "--b x\r\n" + attachment("application/pdf", "a.pdf", kPdf) + "\r\n--b--\r\n"),
         {},
         true},
        {"JunkAfterTheClosingDelimiterFails",
         message("Content-Type: multipart/mixed; boundary=b\r\n",
                 "--b\r\n" + attachment("application/pdf", "a.pdf", kPdf) + "\r\n--b--x\r\n"),
         {},
         true},
        {"BadPartHeaderNameFails",
         mixed({part("Content Type: application/pdf; name=\"a.pdf\"\r\n", "x")}),
         {},
         true},
        {"PartHeaderWithoutColonFails", mixed({part("garip satir\r\n", "x")}), {}, true},
        {"PartHeaderNotUtf8Fails",
         mixed({part("Content-Type: application/pdf; name=\"\xFF.pdf\"\r\n", "x")}),
         {},
         true},
        {"BrokenNestedPartFailsTheMessage",
         mixed({attachment("application/pdf", "a.pdf", kPdf),
                part("Content-Type: multipart/mixed; boundary=\"ic\"\r\n", "--ic\r\n\r\nx")}),
         {},
         true},
    };
}

class MimeCases : public ::testing::TestWithParam<MimeCase> {};

TEST_P(MimeCases, TakesExactlyTheImportableParts)
{
    const MimeCase& c = GetParam();
    if (c.fails) {
        EXPECT_THROW(EmailMimeParser::extractAttachments(c.raw), MimeFormatError);
        return;
    }
    const Found found = EmailMimeParser::extractAttachments(c.raw);
    ASSERT_EQ(found.size(), c.expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].filename, c.expected[i].filename) << i;
        EXPECT_EQ(found[i].bytes, c.expected[i].bytes) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, MimeCases, ::testing::ValuesIn(mimeCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// A message whose multipart levels each hold the next one, the innermost a PDF. Built in one
// pass; no boundary is the start of another.
QByteArray nestedLevels(int levels)
{
    const auto boundary = [](int level) -> QByteArray {
        return "k" + QByteArray::number(level) + "x";
    };
    QByteArray body = "--" + boundary(1) + "\r\n";
    for (int level = 2; level <= levels; ++level) {
        body += "Content-Type: multipart/mixed; boundary=\"" + boundary(level) + "\"\r\n\r\n--" +
                boundary(level) + "\r\n";
    }
    body += attachment("application/pdf", "derin.pdf", kPdf);
    for (int level = levels; level >= 2; --level) {
        body += "\r\n--" + boundary(level) + "--";
    }
    body += "\r\n--" + boundary(1) + "--\r\n";
    return message("Content-Type: multipart/mixed; boundary=\"" + boundary(1) + "\"\r\n", body);
}

TEST(EmailMimeParserDepth, ThirtyTwoLevelsAreReadAndOneMoreIsRefused)
{
    const Found found = EmailMimeParser::extractAttachments(nestedLevels(32));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].bytes, kPdf);
    EXPECT_THROW(EmailMimeParser::extractAttachments(nestedLevels(33)), MimeFormatError);
}

TEST(EmailMimeParserDepth, TenThousandLevelsFailWithoutFollowingThem)
{
    EXPECT_THROW(EmailMimeParser::extractAttachments(nestedLevels(10000)), MimeFormatError);
}

struct NameCase {
    const char* name;
    bool importable;
};

class ImportableNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImportableNames, ByExtensionInAnyCase)
{
    EXPECT_EQ(EmailMimeParser::isImportableFilename(QString::fromUtf8(GetParam().name)),
              GetParam().importable);
}

INSTANTIATE_TEST_SUITE_P(Names, ImportableNames,
                         ::testing::Values(NameCase{"Rapor.PDF", true}, NameCase{"a.jpg", true},
                                           NameCase{"b.JPEG", true}, NameCase{"c.png", true},
                                           NameCase{"d.tiff", false}, NameCase{"e.gif", false},
                                           NameCase{"f.docx", false}, NameCase{"pdf", false},
                                           NameCase{"g.pdf.exe", false}));

}  // namespace
