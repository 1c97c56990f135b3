/*
 * Feeds small workbooks to XlsxReader and compares the table it returns, or the FormatError it
 * throws, with a value written out by hand. Most inputs are XML fragments that a fixture zips on
 * disk and reads back as bytes, so a test controls exactly which parts the reader sees; others
 * come from OfficeFileFixture or from LibreOffice. Parameterised suites run one check over many
 * writers, text forms, damaged sheets and column references. Tests of refusal look at the Turkish
 * message too, except where the exception type is enough.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "services/office_protection.h"
#include "services/xlsx_reader.h"
#include "support/file_fixture.h"
#include "support/libre_office.h"
#include "support/office_file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "zip_fixture.h"

namespace {

using Table = QList<QStringList>;

// Where the reader looks for the sheet when the archive has no workbook part or relationships to
// name one. Most tests here rely on that and zip just this part, with or without the shared
// strings.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kShared = QStringLiteral("xl/sharedStrings.xml");

// The rows are pasted in unescaped, so a caller has to write valid XML itself, such as &amp; for
// an ampersand. The refusal cases use this to smuggle in broken markup and invalid bytes.
QByteArray sheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

// Shared base for the suites that need workbook(); the column suite reads no file and does without
// it.
class XlsxReaderTest : public TestEnvironment {
protected:
    // Goes through a real file under the test's home directory, because the zip fixture writes to
    // a path while the reader takes bytes. The name is fixed, so a second call in the same test
    // reuses the path; the bytes of the first call are already in memory by then.
    QByteArray workbook(const QList<std::pair<QString, QByteArray>>& parts) const
    {
        const QString path = QDir(homeDir()).filePath(QStringLiteral("kitap.xlsx"));
        ZipFixture::write(path, parts);
        return FileFixture::read(path);
    }
};

TEST_F(XlsxReaderTest, HandMadeSheetIsReadCellByCell)
{
    const QByteArray shared =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Ad Soyad</t></si>"
        "<si><r><t>Ay</t></r><r><rPr/></r><r><rPr><b/></rPr><t xml:space=\"preserve\">şe "
        "Kaya</t></r></si>"
        "<si><t>Tarih</t><r><t xml:space=\"preserve\"> (gün)</t></r>"
        "<rPh sb=\"0\" eb=\"5\"><t>okunuş</t></rPh></si>"
        "</sst>";
    // Row 2 is missing and leaves no gap in the result, while the empty row 5 stays as an empty
    // list. In row 4 the shared index 7 is past the three items and "abc" is no number, so both
    // cells are empty, yet C4 still makes the row three cells wide. B6 comes twice and the later
    // one wins, giving "son". C7 has a formula without a value and reads as empty.
    const QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c><c r=\"B3\" s=\"1\"><v>45292</v></c>"
        "<c r=\"D3\" t=\"inlineStr\"><is><t>el &amp; yazısı</t></is></c></row>"
        "<row r=\"4\"><c r=\"C4\" t=\"s\"><v>7</v></c><c r=\"A4\" t=\"s\"><v>abc</v></c></row>"
        "<row r=\"5\"/>"
        "<row r=\"6\"><c r=\"A6\" t=\"inlineStr\"><is><r><t>zengin</t></r></is></c>"
        "<c r=\"b6\"><v>küçük harf</v></c><c r=\"B6\" t=\"b\"><v>1</v></c>"
        "<c r=\"B6\"><v><![CDATA[son]]></v></c></row>"
        "<row><c r=\"C7\"><f>A1+1</f></c><c r=\"E7\" t=\"str\"><f>A1</f><v>hesap</v></c></row>";

    const Table table =
        XlsxReader::readFirstSheet(workbook({{kShared, shared}, {kSheet, sheetXml(rows)}}));

    // QString() stands for a cell that is absent or has no text. Qt compares a null and an empty
    // string as equal, so the check does not tell the two apart. The date in B3 stays the serial
    // number 45292, since its style is not applied.
    const Table expected = {
        {QStringLiteral("Ad Soyad"), QStringLiteral("Tarih (gün)")},
        {QStringLiteral("Ayşe Kaya"), QStringLiteral("45292"), QString(),
         QStringLiteral("el & yazısı")},
        {QString(), QString(), QString()},
        {},
        {QStringLiteral("zengin"), QStringLiteral("son")},
        {QString(), QString(), QString(), QString(), QStringLiteral("hesap")},
    };
    EXPECT_EQ(table, expected);
}

TEST_F(XlsxReaderTest, CellsStoredAsNumbersSaySo)
{
    const QByteArray shared = "<sst><si><t>850.125</t></si></sst>";
    // One cell per storage form. A value counts as a number when the type is absent or "n";
    // booleans, errors, ISO dates and formula strings do not, and neither does H1, which has no
    // value at all.
    const QByteArray rows =
        "<row><c r=\"A1\"><v>850.125</v></c><c r=\"B1\" t=\"n\"><v>1E3</v></c>"
        "<c r=\"C1\" t=\"s\"><v>0</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>12</t></is></c>"
        "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"str\"><f>A1</f><v>7</v></c>"
        "<c r=\"G1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"H1\"><f>A1</f></c>"
        "<c r=\"I1\" t=\"d\"><v>2024-01-01</v></c></row>";

    const SheetTable table =
        XlsxReader::readFirstSheetCells(workbook({{kShared, shared}, {kSheet, sheetXml(rows)}}));

    const SheetTable expected = {{
        {QStringLiteral("850.125"), true},
        {QStringLiteral("1E3"), true},
        {QStringLiteral("850.125"), false},
        {QStringLiteral("12"), false},
        {QStringLiteral("1"), false},
        {QStringLiteral("7"), false},
        {QStringLiteral("#DIV/0!"), false},
        {QString(), false},
        {QStringLiteral("2024-01-01"), false},
    }};
    EXPECT_EQ(table, expected);
    // The flag decides how the same characters are parsed. In a number cell the dot is the decimal
    // point, so "850.125" is 850.125; in a text cell it is taken as a thousands separator, which
    // gives 850125.
    EXPECT_EQ(table.first().at(0).amount(), 850.125);
    EXPECT_EQ(table.first().at(1).amount(), 1000);
    EXPECT_EQ(table.first().at(2).amount(), 850125);
}

TEST_F(XlsxReaderTest, WithoutSharedStringsTheirCellsAreEmpty)
{
    // The unresolved index yields an empty cell rather than an error, and the cell keeps its
    // place, so 12 stays in the second column.
    const QByteArray rows = "<row><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>12</v></c></row>";
    EXPECT_EQ(XlsxReader::readFirstSheet(workbook({{kSheet, sheetXml(rows)}})),
              (Table{{QString(), QStringLiteral("12")}}));
}

TEST_F(XlsxReaderTest, OnlyTheFirstSheetPartIsRead)
{
    const QByteArray other = sheetXml("<row><c r=\"A1\"><v>1</v></c></row>");
    // Neither part name equals the expected path: one is another sheet, the other differs in
    // letter case. The outcome is an empty table, not an exception.
    EXPECT_TRUE(
        XlsxReader::readFirstSheet(workbook({{QStringLiteral("xl/worksheets/sheet2.xml"), other},
                                             {QStringLiteral("XL/worksheets/sheet1.xml"), other}}))
            .isEmpty());
    // Elements of another vocabulary are no rows, whatever their local name.
    const QByteArray prefixed =
        "<x:worksheet xmlns:x=\"urn:x\"><x:sheetData><x:row><x:c r=\"A1\"><x:v>1</x:v></x:c>"
        "</x:row></x:sheetData></x:worksheet>";
    // What rules these rows out is the namespace, not the prefix: XlsxTextTest uses the same "x"
    // prefix bound to the spreadsheet namespace, and there the cells are read.
    EXPECT_TRUE(XlsxReader::readFirstSheet(workbook({{kSheet, prefixed}})).isEmpty());
}

// The same table, whichever writer zipped the workbook: a namespace prefix on every element
// (Mac Excel's "x:", the "ns2:" of some suites), cells without a reference (constant-memory
// writers), inline strings, a sheet part of another name or place.
struct WriterCase {
    // Becomes the suffix of the test's name, so it has to be unique within the suite and made of
    // letters and digits, as GoogleTest requires.
    const char* name;
    // Tells the fixture how to lay out the workbook. A default Shape is the plain case, and the
    // others change it by position, so reordering its fields would silently alter what the cases
    // test.
    OfficeFileFixture::WorkbookShape shape;
};

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class XlsxWriterTest : public XlsxReaderTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(XlsxWriterTest, ReadsTheSameTable)
{
    // Picked to go wrong if a writer's form is misread: markup characters in a name, a fraction
    // that must not be rounded, a repeated text, and a last row whose empty third cell must still
    // hold its place before "not".
    const Table rows = {
        {QStringLiteral("Ad Soyad"), QStringLiteral("Tarih"), QStringLiteral("Durum")},
        {QStringLiteral("Ayşe Kaya"), QStringLiteral("46029.6041667"), QStringLiteral("Tam gün")},
        {QStringLiteral("Öz & Oğlu <Ltd>"), QStringLiteral("46030"), QStringLiteral("İzinli")},
        {QStringLiteral("Ayşe Kaya"), QStringLiteral("46031"), QString(), QStringLiteral("not")},
    };
    const QByteArray bytes = OfficeFileFixture::workbook(
        QDir(homeDir()).filePath(QStringLiteral("kitap.xlsx")), rows, GetParam().shape);

    EXPECT_EQ(XlsxReader::readFirstSheet(bytes), rows);
    const SheetTable cells = XlsxReader::readFirstSheetCells(bytes);
    // Stops the test here on a mismatch, because at() below must not be given an index outside the
    // list.
    ASSERT_EQ(cells.size(), rows.size());
    // The fixture gets plain strings, so this also shows that "46029.6041667" was stored as a
    // number and the name beside it was not.
    EXPECT_TRUE(cells.at(1).at(1).isNumber);
    EXPECT_FALSE(cells.at(1).at(0).isNumber);
}

using Shape = OfficeFileFixture::WorkbookShape;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Writers, XlsxWriterTest, ::testing::Values(
    WriterCase{"windowsExcel", Shape{}},
    WriterCase{"macExcel", Shape{"x", true, true}},
    WriterCase{"ns2Prefix", Shape{"ns2", true, true}},
    WriterCase{"constantMemory", Shape{{}, false, false}},
    WriterCase{"prefixedWithoutReferences", Shape{"x", false, true}},
    WriterCase{"inlineStrings", Shape{{}, true, false}},
    WriterCase{"sheetOfAnotherName", Shape{"x", true, true, QStringLiteral("xl/worksheets/Sayfa1.xml")}},
    WriterCase{"sheetOutsideXl", Shape{{}, true, true, QStringLiteral("veri/tablo 1.xml")}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The text of one cell, whatever its form: every run of a rich text joined (phonetic runs
// left out), the escapes of characters XML cannot hold decoded, under any prefix.
struct TextCase {
    const char* name;
    // Left empty by the cases that carry their text in the cell; the shared string part is then
    // written without items.
    QByteArray sharedItem;  // the shared string at index 0, when the cell uses it
    QByteArray cell;
    // Read up to its terminating zero, so an expected text cannot contain a null character.
    const char16_t* text;
};

class XlsxTextTest : public XlsxReaderTest, public ::testing::WithParamInterface<TextCase> {};

// An escape needs four hex digits of either case between "_x" and "_", so "_x00G1_", "_x41_" and
// the unclosed "_x0041" stay as they are. Decoding makes a single pass: in "kod_x005F_x0041_" the
// first escape turns into an underscore and the rest is not looked at again, which gives
// "kod_x0041_" and not "kodA". In the line break case "_x000D_" supplies the carriage return and
// the real newline follows it.
TEST_P(XlsxTextTest, ReadsTheWholeText)
{
    const QByteArray ns = "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray shared = "<x:sst " + ns + ">" + GetParam().sharedItem + "</x:sst>";
    const QByteArray sheet = "<x:worksheet " + ns + "><x:sheetData><x:row>" + GetParam().cell +
                             "</x:row></x:sheetData></x:worksheet>";
    EXPECT_EQ(XlsxReader::readFirstSheet(workbook({{kShared, shared}, {kSheet, sheet}})),
              Table{{QString::fromUtf16(GetParam().text)}});
}

// Points at index 0, the one item that ReadsTheWholeText puts in the shared strings. Its prefix
// has to match the one declared there.
const QByteArray kSharedCell = "<x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c>";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, XlsxTextTest, ::testing::Values(
    TextCase{"richSharedOfThreeRuns",
             "<x:si><x:r><x:t>Ayşe</x:t></x:r><x:r><x:rPr><x:b/></x:rPr>"
             "<x:t xml:space=\"preserve\"> Kaya</x:t></x:r><x:r><x:t>-Öz</x:t></x:r></x:si>",
             kSharedCell, u"Ayşe Kaya-Öz"},
    TextCase{"sharedTextThenRuns",
             "<x:si><x:t>Tam</x:t><x:r><x:t xml:space=\"preserve\"> gün</x:t></x:r></x:si>",
             kSharedCell, u"Tam gün"},
    TextCase{"phoneticRunsLeftOut",
             "<x:si><x:r><x:t>東京</x:t></x:r><x:rPh sb=\"0\" eb=\"2\"><x:t>トウキョウ</x:t>"
             "</x:rPh><x:phoneticPr fontId=\"1\"/></x:si>",
             kSharedCell, u"東京"},
    TextCase{"inlineRichRuns", "",
             "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:r><x:t>Mehmet</x:t></x:r><x:r><x:rPr><x:i/>"
             "</x:rPr><x:t xml:space=\"preserve\"> Öz</x:t></x:r></x:is></x:c>",
             u"Mehmet Öz"},
    TextCase{"escapedLineBreak", "<x:si><x:t>Satır 1_x000D_\nSatır 2</x:t></x:si>", kSharedCell,
             u"Satır 1\r\nSatır 2"},
    TextCase{"escapedLetter", "", "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>_x0041_li</x:t>"
             "</x:is></x:c>", u"Ali"},
    TextCase{"escapedLowerCaseHex", "<x:si><x:t>_x00e7_ay</x:t></x:si>", kSharedCell, u"çay"},
    TextCase{"escapedUnderscore", "<x:si><x:t>kod_x005F_x0041_</x:t></x:si>", kSharedCell,
             u"kod_x0041_"},
    TextCase{"notAnEscape", "<x:si><x:t>_x00G1_ ve _x41_ ve _x0041</x:t></x:si>", kSharedCell,
             u"_x00G1_ ve _x41_ ve _x0041"},
    TextCase{"escapedFormulaText", "",
             "<x:c r=\"A1\" t=\"str\"><x:f>A2</x:f><x:v>a_x0009_b</x:v></x:c>", u"a\tb"},
    TextCase{"numberKeptAsWritten", "", "<x:c r=\"A1\"><x:v>46029.6041667</x:v></x:c>",
             u"46029.6041667"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(XlsxReaderTest, CellsWithoutReferenceFollowTheCellBefore)
{
    // In the first row "a" and 1 take columns 0 and 1, E1 jumps to column 4 and leaves two empty
    // cells, and 6 follows in column 5. The count starts afresh with the next row, so 7 lands in
    // column 0. Row number 9 adds no blank rows, and the cell after B9 goes to column 2.
    const QByteArray rows =
        "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c><c r=\"E1\"><v>5</v></c>"
        "<c><v>6</v></c></row>"
        "<row><c><v>7</v></c></row>"
        "<row r=\"9\"><c r=\"B9\"><v>8</v></c><c><v>9</v></c></row>";
    EXPECT_EQ(XlsxReader::readFirstSheet(workbook({{kSheet, sheetXml(rows)}})),
              (Table{{QStringLiteral("a"), QStringLiteral("1"), QString(), QString(),
                      QStringLiteral("5"), QStringLiteral("6")},
                     {QStringLiteral("7")},
                     {QString(), QStringLiteral("8"), QStringLiteral("9")}}));
}

// The first tab of the workbook is read, as the workbook orders its tabs; a chart sheet in
// front of it is no table.
TEST_F(XlsxReaderTest, FirstWorksheetInTheWorkbooksOrderIsRead)
{
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray package =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        rels +
        "/officeDocument\" "
        "Target=\"/xl/workbook.xml\"/></Relationships>";
    // Sorting by sheetId or by relationship id would pick "Eski", and taking the first entry
    // blindly would pick the chart. Just the document order with the chart sheet skipped leads to
    // rId2.
    const QByteArray book =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"" +
        rels +
        "\"><sheets>"
        "<sheet name=\"Grafik\" sheetId=\"3\" r:id=\"rId3\"/>"
        "<sheet name=\"Puantaj\" sheetId=\"2\" r:id=\"rId2\"/>"
        "<sheet name=\"Eski\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The targets are relative to the folder of the workbook part, and the one for rId2 has "."
    // and ".." steps that must be resolved before it matches the zip entry
    // xl/worksheets/sheet2.xml. The package relationship above uses an absolute target instead,
    // with a leading slash.
    const QByteArray bookRels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        rels +
        "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" +
        rels +
        "/worksheet\" "
        "Target=\"./worksheets/../worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" +
        rels +
        "/chartsheet\" "
        "Target=\"chartsheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"" +
        rels +
        "/sharedStrings\" Target=\"strings.xml\"/>"
        "</Relationships>";
    // Stored as xl/strings.xml, not under the usual name, so the cell gets its text only if the
    // reader follows the relationship to the shared strings.
    const QByteArray strings = "<sst><si><t>ikinci sekme</t></si></sst>";
    const Table table = XlsxReader::readFirstSheet(workbook({
        {QStringLiteral("_rels/.rels"), package},
        {QStringLiteral("xl/workbook.xml"), book},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), bookRels},
        {QStringLiteral("xl/strings.xml"), strings},
        {kSheet, sheetXml("<row><c r=\"A1\"><v>1</v></c></row>")},
        {QStringLiteral("xl/worksheets/sheet2.xml"),
         sheetXml("<row><c r=\"A1\" t=\"s\"><v>0</v></c></row>")},
        {QStringLiteral("xl/chartsheets/sheet1.xml"), "<chartsheet/>"},
    }));
    EXPECT_EQ(table, Table{{QStringLiteral("ikinci sekme")}});
}

// Office keeps a workbook saved with a password in a compound file: said so, by name.
TEST_F(XlsxReaderTest, PasswordProtectedWorkbookIsNamedAsSuch)
{
    // A try block instead of EXPECT_THROW, since the message matters as well. ADD_FAILURE catches
    // the case where nothing is thrown, and an exception of another type escapes and fails the
    // test.
    try {
        XlsxReader::readFirstSheet(OfficeFileFixture::encryptedOfficeFile(),
                                   QStringLiteral("Maaş Listesi.xlsx"));
        ADD_FAILURE() << "the protected workbook was read";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("\"Maaş Listesi.xlsx\" parolayla korunuyor; "
                                                  "parolasını kaldırıp dosyayı yeniden "
                                                  "kaydettikten sonra tekrar deneyin."));
    }
    // An Excel 97 file is no password's doing.
    try {
        // An .xls file of that age is a compound file too, so the container alone must not lead to
        // the password message. The expected text here does not quote the file name, although one
        // is passed.
        XlsxReader::readFirstSheet(OfficeFileFixture::legacyWorkbook(), QStringLiteral("eski.xls"));
        ADD_FAILURE() << "the legacy workbook was read";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Dosya bir Excel çalışma kitabı (.xlsx) değil ya da bozuk."));
    }
}

struct RefusalCase {
    const char* name;
    // The complete sheet part, not just rows, so that a case can also put something in front of
    // the root element.
    QByteArray sheet;
    // A fragment that ties the refusal to its cause, so a sheet rejected for some other reason
    // does not pass. For the bad references it is the reference itself, which the message has to
    // quote.
    const char16_t* messagePart;
};

class XlsxRefusalTest : public XlsxReaderTest, public ::testing::WithParamInterface<RefusalCase> {};

// The entities in the "dtd" case would expand to only 80 characters, so it is the declaration that
// is refused and not the size. In "notUtf8", 0xC7 opens a two-byte sequence that 0xFE cannot
// continue. "XFE1" is one column past XFD, the last one that LastColumnIsRead accepts.
TEST_P(XlsxRefusalTest, DamagedOrHostileSheetIsRefusedInTurkish)
{
    const QByteArray bytes = workbook({{kSheet, GetParam().sheet}});
    try {
        XlsxReader::readFirstSheet(bytes);
        ADD_FAILURE() << "the sheet was read";
    } catch (const FormatError& error) {
        EXPECT_TRUE(error.message().contains(QString::fromUtf16(GetParam().messagePart)))
            << error.message().toStdString();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sheets, XlsxRefusalTest, ::testing::Values(
    RefusalCase{"dtd",
                "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><worksheet><sheetData><row>"
                "<c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData>"
                "</worksheet>",
                u"DTD"},
    RefusalCase{"notUtf8", sheetXml("<row><c r=\"A1\" t=\"inlineStr\"><is><t>\xC7\xFE</t></is>"
                                    "</c></row>"),
                u"UTF-8"},
    RefusalCase{"notWellFormed", sheetXml("<row><c r=\"A1\"><v>1</c></row>"), u"bozuk"},
    RefusalCase{"absurdReference", sheetXml("<row><c r=\"ZZZZZZZ1\"><v>1</v></c></row>"),
                u"ZZZZZZZ1"},
    RefusalCase{"justPastTheLastColumn", sheetXml("<row><c r=\"XFE1\"><v>1</v></c></row>"),
                u"XFE1"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(XlsxReaderTest, LastColumnIsRead)
{
    const Table table =
        XlsxReader::readFirstSheet(workbook({{kSheet, sheetXml("<row><c r=\"XFD1\"><v>son</v>"
                                                               "</c></row>")}}));
    ASSERT_EQ(table.size(), 1);
    // XFD has the zero-based index 16383, so the row is padded to 16384 cells with the text in the
    // last of them.
    EXPECT_EQ(table.first().size(), XlsxReader::kMaxColumns);
    EXPECT_EQ(table.first().last(), QStringLiteral("son"));
}

TEST_F(XlsxReaderTest, NoArchiveAndOversizedPartAreRefused)
{
    // Plain CSV text is no zip archive, and the reader reports that with the same exception type
    // as a damaged workbook.
    EXPECT_THROW(XlsxReader::readFirstSheet("Ad;Soyad\nAyşe;Kaya\n"), FormatError);

    const QString path = QDir(homeDir()).filePath(QStringLiteral("bomba.xlsx"));
    ZipFixture::write(path, {{kSheet, sheetXml("<row><c r=\"A1\"><v>1</v></c></row>")}});
    // The part really holds a few bytes; only the size stated in the archive is raised to one byte
    // over the limit. It must happen after the write and before the read. The cast reflects the
    // 32-bit size fields of a zip, so the limit plus one has to fit in 32 bits.
    ZipFixture::stateSize(path, quint32(XlsxReader::kMaxPartBytes + 1), kSheet.toUtf8());
    try {
        XlsxReader::readFirstSheet(FileFixture::read(path));
        ADD_FAILURE() << "the oversized part was read";
    } catch (const FormatError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("büyük")))
            << error.message().toStdString();
    }
}

TEST_F(XlsxReaderTest, SheetOfFarRightCellsIsRefusedBeforeFillingTheMemory)
{
    // The smallest number of full-width rows that goes over the limit. With a limit of 1,000,000
    // cells and 16,384 columns, 61 rows would hold 999,424 cells, and the added one makes 62 rows
    // with 1,015,808.
    const int rows = int(XlsxReader::kMaxCells / XlsxReader::kMaxColumns) + 1;
    QByteArray xml;
    for (int r = 1; r <= rows; ++r) {
        // Each row has a single cell in the last column, so few cells are written and the limit is
        // reached only when the padding to their left is counted.
        xml += "<row><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    }
    EXPECT_THROW(XlsxReader::readFirstSheet(workbook({{kSheet, sheetXml(xml)}})), FormatError);
}

struct ColumnCase {
    const char* reference;
    int column;
};

class XlsxColumnTest : public ::testing::TestWithParam<ColumnCase> {};

// Only the letters count towards the result; the row digits after them are ignored.
TEST_P(XlsxColumnTest, ColumnOfReference)
{
    EXPECT_EQ(XlsxReader::columnIndex(QString::fromLatin1(GetParam().reference)),
              GetParam().column);
}

// Letters are digits in base 26 counted from one, and the result is shifted to start at zero: AB
// is 1 * 26 + 2 - 1 = 27. Without a leading capital letter the result is -1, so "b2" is no
// reference. The long run of Zs would overflow an int, so the value stops at 16384, one past the
// last valid index, where a caller can still tell that it is out of range.
INSTANTIATE_TEST_SUITE_P(References, XlsxColumnTest,
                         ::testing::Values(ColumnCase{"A1", 0}, ColumnCase{"Z9", 25},
                                           ColumnCase{"AA3", 26}, ColumnCase{"AB12", 27},
                                           ColumnCase{"XFD1", 16383}, ColumnCase{"", -1},
                                           ColumnCase{"12", -1}, ColumnCase{"b2", -1},
                                           ColumnCase{"ZZZZZZZZZZZZZZ1", 16384}));

// A workbook as LibreOffice writes it, converted from a CSV file.
TEST_F(XlsxReaderTest, WorkbookMadeByLibreOffice)
{
    // LibreOffice is an optional tool, so a machine without it reports the test as skipped instead
    // of failed.
    if (LibreOffice::program().isEmpty()) {
        GTEST_SKIP() << "soffice is missing: install libreoffice-calc-nogui "
                        "(scripts/install-deps.sh) to read a workbook made by LibreOffice";
    }
    const QString csv = QDir(homeDir()).filePath(QStringLiteral("kisiler.csv"));
    // The quoted field contains the separator, and the last line has one field fewer than the
    // header.
    FileFixture::write(csv,
                       "Ad Soyad;Tarih;Günlük Ücret;Not\n"
                       "Ayşe Kaya;2024-01-01;1250.5;\"ön; arka\"\n"
                       "Mehmet Öz;2024-01-02;900\n");
    const QString xlsx =
        LibreOffice::convert(csv, QStringLiteral("xlsx"), QStringLiteral("CSV:59,34,76,1"));
    // An empty path means that the conversion gave no file, so there would be nothing to read.
    ASSERT_FALSE(xlsx.isEmpty());

    const Table table = XlsxReader::readFirstSheet(FileFixture::read(xlsx));

    // The ISO dates were converted to serial day numbers, 45292 for 2024-01-01 and 45293 for the
    // day after. The last row stays at three cells, because rows are not padded to the width of
    // the header.
    const Table expected = {
        {QStringLiteral("Ad Soyad"), QStringLiteral("Tarih"), QStringLiteral("Günlük Ücret"),
         QStringLiteral("Not")},
        {QStringLiteral("Ayşe Kaya"), QStringLiteral("45292"), QStringLiteral("1250.5"),
         QStringLiteral("ön; arka")},
        {QStringLiteral("Mehmet Öz"), QStringLiteral("45293"), QStringLiteral("900")},
    };
    EXPECT_EQ(table, expected);
}

}  // namespace
