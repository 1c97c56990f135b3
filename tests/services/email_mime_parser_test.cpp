/*
 * Feeds raw mail bytes to EmailMimeParser::read and checks which attachments come out, under which
 * names and with which bytes, and whether the message is reported as unreadable. Two lists of
 * MimeCase, one handwritten and one taken from the mail fixture, run through the same
 * parameterized test body. Further tests cover the decoding of subject and sender, the limit on
 * nested multiparts, reading from several threads at once, and the file name rule of
 * isImportableFilename. The message builders and sample contents come from the MailFixture
 * namespace.
 */
#include <QByteArray>
#include <QList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "services/email_mime_parser.h"
#include "support/mail_fixture.h"

namespace {

using namespace MailFixture;

using Found = QList<ParsedEmailAttachment>;

// One raw message with the attachments it must yield, in order. An empty expected list has two
// meanings, told apart by unreadable: a readable message with nothing to import, or a message the
// parser refuses. The flag defaults to false, so just the refused cases spell it out.
struct MimeCase {
    const char* label;
    QByteArray raw;
    Found expected;
    bool unreadable = false;
};

// GoogleTest prints a parameter through this operator when a case fails. Without it the report
// would show the raw bytes of the struct instead of the label.
std::ostream& operator<<(std::ostream& out, const MimeCase& c)
{
    return out << c.label;
}

// Messages shaped as the program's own test fixtures always were, read by the general rules.
QList<MimeCase> generalCases()
{
    // Sets branches of different depth side by side, so that reading order can be checked. The
    // first branch holds text and HTML and gives nothing; the second gives ic.pdf from three
    // multiparts down and then foto.jpg beside it; the outer logo.png comes last. The expected
    // list is therefore a depth-first walk in the order of the bytes.
    const QByteArray nested = mixed(
        {part("Content-Type: multipart/alternative; boundary=\"alt\"\r\n",
              multipart("alt", {kText, part("Content-Type: text/html\r\n", "<p>Merhaba</p>")})),
         part("Content-Type: multipart/related; boundary=\"rel\"\r\n",
              multipart("rel",
                        {part("Content-Type: multipart/alternative; boundary=\"deep\"\r\n",
                              multipart("deep", {attachment("application/pdf", "ic.pdf", kPdf)})),
                         attachment("image/jpeg", "foto.jpg", kJpeg)})),
         attachment("image/png", "logo.png", kPng)});
    // Attachments are listed after decoding. In the base64 case with stray characters, dropping *
    // and ! leaves JVBERi0xLjQK, which is "%PDF-1.4" and a newline. In the quoted-printable case
    // =0A becomes a newline, while the = at the line end vanishes together with its line break.
    // The name filter works on the joined name: "ek.pdf" followed by the word "_son" becomes
    // "ek.pdf son", which no longer ends in .pdf, so that part is left out. The last three cases
    // are the refused ones; a broken nested part costs just itself.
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
        {"QuotedPrintableIsDecoded",
         mixed({part("Content-Type: application/pdf; name=\"qp.pdf\"\r\n"
                     "Content-Transfer-Encoding: quoted-printable\r\n",
                     "%PDF=0A=C5=9F=\r\nson")}),
         {{"qp.pdf", "%PDF\n\xC5\x9Fson"}}},
        {"Base64OfBlanksIsEmpty",
         mixed({part("Content-Type: application/pdf; name=\"bos.pdf\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n",
                     "  \r\n \t")}),
         {{"bos.pdf", ""}}},
        {"Base64PassesOverCharactersOutsideTheAlphabet",
         mixed({part("Content-Type: application/pdf; name=\"kotu.pdf\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n",
                     "JVBE*Ri0x\r\nLjQK!\r\n")}),
         {{"kotu.pdf", "%PDF-1.4\n"}}},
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
        {"Windows1254EncodedWordInItsCharset",
         mixed({attachment("application/pdf",
                           "=?windows-1254?B?" +
                               QByteArray("\xC7"
                                          "al.pdf")
                                   .toBase64() +
                               "?=",
                           kPdf)}),
         {{QStringLiteral("Çal.pdf"), kPdf}}},
        {"QWordInLatin1",
         mixed({attachment("application/pdf", "=?iso-8859-1?Q?r=E9sum=E9_son.pdf?=", kPdf)}),
         {{QStringLiteral("résumé son.pdf"), kPdf}}},
        {"EveryEncodedWordCounts",
         mixed({attachment("application/pdf", "=?UTF-8?Q?rapor?= =?UTF-8?Q?.pdf?=", kPdf),
                attachment("application/pdf", "=?UTF-8?Q?ek.pdf?= =?UTF-8?Q?_son?=", kPdf)}),
         {{"rapor.pdf", kPdf}}},
        {"TextAroundAnEncodedWordStays",
         mixed({attachment("application/pdf", "Rapor =?UTF-8?Q?=C5=9Eubat?= son.pdf", kPdf)}),
         {{QStringLiteral("Rapor Şubat son.pdf"), kPdf}}},
        {"Rfc2231ParameterIsDecoded",
         mixed({part("Content-Type: application/pdf\r\nContent-Disposition: attachment; "
                     "filename*=UTF-8''rapor%20son.pdf\r\nContent-Transfer-Encoding: base64\r\n",
                     wrapped(kPdf))}),
         {{"rapor son.pdf", kPdf}}},
        {"ContinuedNameIsJoined",
         mixed({part("Content-Type: application/pdf; name=\"yedek.pdf\"\r\nContent-Disposition: "
                     "attachment; filename*0=\"ta\"; filename*1=\"m.pdf\"\r\n"
                     "Content-Transfer-Encoding: base64\r\n",
                     wrapped(kPdf))}),
         {{"tam.pdf", kPdf}}},
        {"ParameterNamesInAnyLetterCase",
         message("Content-Type: multipart/mixed; Boundary=\"s\"\r\n",
                 multipart("s", {part("Content-Type: application/pdf; NAME=\"a.pdf\"\r\n"
                                      "Content-Transfer-Encoding: Base64\r\n",
                                      wrapped(kPdf)),
                                 part("Content-Type: application/pdf\r\n"
                                      "Content-Disposition: attachment; FileName=\"b.pdf\"\r\n",
                                      "b")})),
         {{"a.pdf", kPdf}, {"b.pdf", "b"}}},
        {"InlineImageWithNameIsTaken",
         mixed({part("Content-Type: image/png\r\nContent-Disposition: inline; filename=logo.png\r\n"
                     "Content-ID: <logo>\r\nContent-Transfer-Encoding: base64\r\n",
                     wrapped(kPng))}),
         {{"logo.png", kPng}}},
        {"LfOnlyMessageSplitsAtTheFirstBlankLine",
         "Subject: x\nContent-Type: application/pdf; name=\"lf.pdf\"\n\nicerik\n\nson",
         {{"lf.pdf", "icerik\n\nson"}}},
        {"NoHeaderEndNoAttachments", "Subject: yalniz baslik\r\n", {}},
        {"FoldedPartHeaderIsUnfolded",
         mixed({part("Content-Type: application/pdf;\r\n name=\"katlanmis.pdf\"\r\n", "x")}),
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
        {"MissingClosingDelimiterIsReadAsFarAsItGoes",
         message("Content-Type: multipart/mixed; boundary=b\r\n",
                 "--b\r\n" + attachment("application/pdf", "a.pdf", kPdf)),
         {{"a.pdf", kPdf}}},
        {"JunkAfterTheClosingDelimiterIsEpilogue",
         message("Content-Type: multipart/mixed; boundary=b\r\n",
                 "--b\r\n" + attachment("application/pdf", "a.pdf", kPdf) + "\r\n--b--x\r\n"),
         {{"a.pdf", kPdf}}},
        {"PartHeaderWithoutColonIsPassedOver",
         mixed({part("garip satir\r\nContent-Type: application/pdf; name=\"a.pdf\"\r\n", "x")}),
         {{"a.pdf", "x"}}},
        {"BrokenNestedPartKeepsTheRest",
         mixed({attachment("application/pdf", "a.pdf", kPdf),
                part("Content-Type: multipart/mixed; boundary=\"ic\"\r\n", "--ic\r\n\r\nx")}),
         {{"a.pdf", kPdf}}},
        {"NoDelimiterAtAllIsUnreadable",
         message("Content-Type: multipart/mixed; boundary=b\r\n", "sadece metin\r\n"),
         {},
         true},
        {"MultipartWithoutBoundaryIsUnreadable",
         message("Content-Type: multipart/mixed\r\n",
                 "--b\r\n" + attachment("application/pdf", "a.pdf", kPdf) + "\r\n--b--\r\n"),
         {},
         true},
        {"EmptyMessageIsUnreadable", "", {}, true},
    };
}

// The mail programs' messages, each asserting every name and every byte.
QList<MimeCase> mailProgramCases()
{
    QList<MimeCase> cases;
    // The fourth member is left at its default, so each of these messages must also be readable,
    // not merely give the right attachments.
    for (const ProgramMessage& one : programMessages()) {
        cases.append({one.label, one.raw, one.attachments});
    }
    return cases;
}

// Adds nothing to the base class, but TEST_P needs a named fixture, and sharing it lets both case
// lists run through one test body.
class MimeCases : public ::testing::TestWithParam<MimeCase> {};

// Compares the complete result: the refusal flag, the number of attachments, then name and bytes
// at each position. An extra attachment or a changed order fails just as a missing one does.
TEST_P(MimeCases, TakesExactlyTheImportableParts)
{
    const MimeCase& c = GetParam();
    const ParsedEmail parsed = EmailMimeParser::read(c.raw);
    // On a mismatch the parser's own reason is printed. value_or covers the opposite failure,
    // where a refusal was expected and there is no reason to show.
    EXPECT_EQ(parsed.unreadable.has_value(), c.unreadable)
        << parsed.unreadable.value_or(QString()).toStdString();
    // Stops the test on a different count, because the loop below uses one index for both lists
    // and would run past the end of a shorter expected list.
    ASSERT_EQ(parsed.attachments.size(), c.expected.size());
    for (qsizetype i = 0; i < parsed.attachments.size(); ++i) {
        EXPECT_EQ(parsed.attachments[i].filename, c.expected[i].filename) << i;
        EXPECT_EQ(parsed.attachments[i].bytes, c.expected[i].bytes) << i;
    }
}

// The label becomes part of the test name, so labels must be unique within a list and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Messages, MimeCases, ::testing::ValuesIn(generalCases()),
                         [](const auto& info) { return std::string(info.param.label); });
// The separate prefix keeps the two lists apart in test names, so a label may occur in both.
INSTANTIATE_TEST_SUITE_P(MailPrograms, MimeCases, ::testing::ValuesIn(mailProgramCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Header lines of a message and the subject and sender expected from them. The headers must end
// with a line break, because the test appends its own Content-Type line directly behind them.
struct NamingCase {
    const char* label;
    QByteArray headers;
    QString subject;
    QString sender;
};

class MessageNaming : public ::testing::TestWithParam<NamingCase> {};

// A message that cannot be read is named to the user by its subject and sender.
TEST_P(MessageNaming, SubjectAndSenderAreDecoded)
{
    // The header announces the boundary yok, but the body is one line of text with no such
    // delimiter, so the message is refused. Subject and sender must be filled in all the same.
    const ParsedEmail parsed = EmailMimeParser::read(
        GetParam().headers + "Content-Type: multipart/mixed; boundary=yok\r\n\r\nmetin\r\n");
    EXPECT_TRUE(parsed.unreadable.has_value());
    EXPECT_EQ(parsed.subject, GetParam().subject);
    EXPECT_EQ(parsed.sender, GetParam().sender);
}

// The split subject cuts a letter in half: the first word decodes to "Fatura_" and the byte C5,
// the second to the byte 9E and "ubat". Just together are C5 9E the letter Ş, so adjoining words
// of one charset have to be joined as bytes before they are turned into text. In the raw case a
// lone DE is not valid UTF-8 and is expected to be read as Ş. A missing subject is compared with a
// null QString, which equals an empty one.
INSTANTIATE_TEST_SUITE_P(
    Headers, MessageNaming,
    ::testing::Values(NamingCase{"OutlookWindows1254",
                                 "From: =?windows-1254?Q?Ahmet_I=FE=FDk?= <ahmet@musteri.test>\r\n"
                                 "Subject: =?windows-1254?Q?=DEubat_faturas=FD?=\r\n",
                                 QStringLiteral("Şubat faturası"),
                                 QStringLiteral("Ahmet Işık <ahmet@musteri.test>")},
                      NamingCase{"Utf8SplitOverPaddedWords",
                                 "From: ali@musteri.test\r\nSubject: =?utf-8?B?RmF0dXJhX8U=?=\r\n"
                                 " =?utf-8?B?nnViYXQ=?=\r\n",
                                 QStringLiteral("Fatura_Şubat"),
                                 QStringLiteral("ali@musteri.test")},
                      NamingCase{"RawEightBit",
                                 "From: Veli <veli@musteri.test>\r\nSubject: \xDE"
                                 "ubat\r\n",
                                 QStringLiteral("Şubat"),
                                 QStringLiteral("Veli <veli@musteri.test>")},
                      NamingCase{"NoSubject", "From: veli@musteri.test\r\n", QString(),
                                 QStringLiteral("veli@musteri.test")}),
    [](const auto& info) { return std::string(info.param.label); });

// A message whose multipart levels each hold the next one, the innermost a PDF. Built in one
// pass; no boundary is the start of another.
QByteArray nestedLevels(int levels)
{
    // The closing x keeps the names distinct at their start: without it the delimiter of level 1,
    // --k1, would also begin --k10.
    const auto boundary = [](int level) -> QByteArray {
        return "k" + QByteArray::number(level) + "x";
    };
    // Level 1 is opened outside the loop because its Content-Type belongs to the message header,
    // which is added at the end. Any count below 2 skips both loops and gives a single level.
    QByteArray body = "--" + boundary(1) + "\r\n";
    // Each round writes the headers of a part that is itself a multipart, the blank line that ends
    // them, and the first delimiter of that new level. The next round, or the PDF, then lands
    // inside it.
    for (int level = 2; level <= levels; ++level) {
        body += "Content-Type: multipart/mixed; boundary=\"" + boundary(level) + "\"\r\n\r\n--" +
                boundary(level) + "\r\n";
    }
    body += attachment("application/pdf", "derin.pdf", kPdf);
    // Closes from the inside out, since the delimiter of an outer level would end the inner ones
    // early. Level 1 follows after the loop.
    for (int level = levels; level >= 2; --level) {
        body += "\r\n--" + boundary(level) + "--";
    }
    body += "\r\n--" + boundary(1) + "--\r\n";
    return message("Content-Type: multipart/mixed; boundary=\"" + boundary(1) + "\"\r\n", body);
}

// Pins the limit from both sides: 32 nested multiparts still give up the PDF, 33 make the whole
// message unreadable with no attachments. Excess depth is thus treated more strictly than a broken
// nested part, which leaves its siblings usable.
TEST(EmailMimeParserDepth, ThirtyTwoLevelsAreReadAndOneMoreIsRefused)
{
    const ParsedEmail found = EmailMimeParser::read(nestedLevels(32));
    EXPECT_FALSE(found.unreadable.has_value());
    ASSERT_EQ(found.attachments.size(), 1);
    EXPECT_EQ(found.attachments[0].bytes, kPdf);
    const ParsedEmail deeper = EmailMimeParser::read(nestedLevels(33));
    EXPECT_TRUE(deeper.unreadable.has_value());
    EXPECT_TRUE(deeper.attachments.isEmpty());
}

// Far beyond the limit the answer must be the same refusal, with the top headers still read.
// nestedLevels passes no subject, so the expected one has to come from the fixture's message
// builder.
TEST(EmailMimeParserDepth, TenThousandLevelsAreRefusedWithoutFollowingThem)
{
    const ParsedEmail found = EmailMimeParser::read(nestedLevels(10000));
    EXPECT_TRUE(found.unreadable.has_value());
    EXPECT_TRUE(found.attachments.isEmpty());
    EXPECT_EQ(found.subject, QStringLiteral("Belgeler"));
}

// The import reads messages on worker threads, several at a time: the library is set up once,
// whichever thread comes first.
TEST(EmailMimeParserThreads, ManyThreadsReadAtOnce)
{
    // Ties the test to the order of the fixture list: the third message must have three
    // attachments, the second of them named Fatura_Şubat.pdf. Inserting a message before it breaks
    // the count below.
    const QByteArray raw = programMessages().at(2).raw;
    // Raised by eight threads at once, so a plain int could lose increments.
    std::atomic<int> right = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 8; ++i) {
        // The lambda captures by reference, so raw and right must outlive the threads. That holds
        // because the test waits for all of them before it returns.
        threads.emplace_back(QThread::create([&] {
            for (int round = 0; round < 20; ++round) {
                const ParsedEmail parsed = EmailMimeParser::read(raw);
                // The size is tested first, so that index 1 is not touched when a read went wrong.
                // Such a round is simply not counted and shows up in the total.
                if (parsed.attachments.size() == 3 &&
                    parsed.attachments[1].filename == QStringLiteral("Fatura_Şubat.pdf")) {
                    ++right;
                }
            }
        }));
        // QThread::create only prepares the thread; nothing runs until this call.
        threads.back()->start();
    }
    // Waiting has to come before the total is read and before the vector is destroyed, since
    // destroying a QThread that is still running aborts the program.
    for (const auto& thread : threads) {
        thread->wait();
    }
    // Eight threads with twenty rounds each make 160 correct reads; one wrong result is enough to
    // fail.
    EXPECT_EQ(right.load(), 8 * 20);
}

// A file name in UTF-8 and whether its extension makes it importable.
struct NameCase {
    const char* name;
    bool importable;
};

class ImportableNames : public ::testing::TestWithParam<NameCase> {};

// Calls the name rule on its own, without a message around it.
TEST_P(ImportableNames, ByExtensionInAnyCase)
{
    EXPECT_EQ(EmailMimeParser::isImportableFilename(QString::fromUtf8(GetParam().name)),
              GetParam().importable);
}

// The last extension decides, in any letter case: g.pdf.exe is refused although it contains .pdf,
// and the bare word pdf is refused because it has no dot. Without a name generator GoogleTest
// numbers these cases by position.
INSTANTIATE_TEST_SUITE_P(Names, ImportableNames,
                         ::testing::Values(NameCase{"Rapor.PDF", true}, NameCase{"a.jpg", true},
                                           NameCase{"b.JPEG", true}, NameCase{"c.png", true},
                                           NameCase{"d.tiff", false}, NameCase{"e.gif", false},
                                           NameCase{"f.docx", false}, NameCase{"pdf", false},
                                           NameCase{"g.pdf.exe", false}));

}  // namespace
