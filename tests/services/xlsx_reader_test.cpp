#include <QDir>

#include <gtest/gtest.h>

#include "services/xlsx_reader.h"
#include "support/file_fixture.h"
#include "support/libre_office.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "zip_fixture.h"

namespace {

using Table = QList<QStringList>;

const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kShared = QStringLiteral("xl/sharedStrings.xml");

QByteArray sheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

class XlsxReaderTest : public TestEnvironment {
protected:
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
        "<si><t>Tarih</t><r><t>yok sayılır</t></r></si>"
        "</sst>";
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

    const Table expected = {
        {QStringLiteral("Ad Soyad"), QStringLiteral("Tarih")},
        {QStringLiteral("Ayşe Kaya"), QStringLiteral("45292"), QString(),
         QStringLiteral("el & yazısı")},
        {QString(), QString(), QString()},
        {},
        {QString(), QStringLiteral("son")},
        {QString(), QString(), QString(), QString(), QStringLiteral("hesap")},
    };
    EXPECT_EQ(table, expected);
}

TEST_F(XlsxReaderTest, CellsStoredAsNumbersSaySo)
{
    const QByteArray shared = "<sst><si><t>850.125</t></si></sst>";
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
    EXPECT_EQ(table.first().at(0).amount(), 850.125);
    EXPECT_EQ(table.first().at(1).amount(), 1000);
    EXPECT_EQ(table.first().at(2).amount(), 850125);
}

TEST_F(XlsxReaderTest, WithoutSharedStringsTheirCellsAreEmpty)
{
    const QByteArray rows = "<row><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>12</v></c></row>";
    EXPECT_EQ(XlsxReader::readFirstSheet(workbook({{kSheet, sheetXml(rows)}})),
              (Table{{QString(), QStringLiteral("12")}}));
}

TEST_F(XlsxReaderTest, OnlyTheFirstSheetPartIsRead)
{
    const QByteArray other = sheetXml("<row><c r=\"A1\"><v>1</v></c></row>");
    EXPECT_TRUE(
        XlsxReader::readFirstSheet(workbook({{QStringLiteral("xl/worksheets/sheet2.xml"), other},
                                             {QStringLiteral("XL/worksheets/sheet1.xml"), other}}))
            .isEmpty());
    // A sheet that writes its elements with a prefix has no "row" of that name.
    const QByteArray prefixed =
        "<x:worksheet xmlns:x=\"urn:x\"><x:sheetData><x:row><x:c r=\"A1\"><x:v>1</x:v></x:c>"
        "</x:row></x:sheetData></x:worksheet>";
    EXPECT_TRUE(XlsxReader::readFirstSheet(workbook({{kSheet, prefixed}})).isEmpty());
}

struct RefusalCase {
    const char* name;
    QByteArray sheet;
    const char16_t* messagePart;
};

class XlsxRefusalTest : public XlsxReaderTest, public ::testing::WithParamInterface<RefusalCase> {};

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
    EXPECT_EQ(table.first().size(), XlsxReader::kMaxColumns);
    EXPECT_EQ(table.first().last(), QStringLiteral("son"));
}

TEST_F(XlsxReaderTest, NoArchiveAndOversizedPartAreRefused)
{
    EXPECT_THROW(XlsxReader::readFirstSheet("Ad;Soyad\nAyşe;Kaya\n"), FormatError);

    const QString path = QDir(homeDir()).filePath(QStringLiteral("bomba.xlsx"));
    ZipFixture::write(path, {{kSheet, sheetXml("<row><c r=\"A1\"><v>1</v></c></row>")}});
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
    const int rows = int(XlsxReader::kMaxCells / XlsxReader::kMaxColumns) + 1;
    QByteArray xml;
    for (int r = 1; r <= rows; ++r) {
        xml += "<row><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    }
    EXPECT_THROW(XlsxReader::readFirstSheet(workbook({{kSheet, sheetXml(xml)}})), FormatError);
}

struct ColumnCase {
    const char* reference;
    int column;
};

class XlsxColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(XlsxColumnTest, ColumnOfReference)
{
    EXPECT_EQ(XlsxReader::columnIndex(QString::fromLatin1(GetParam().reference)),
              GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(References, XlsxColumnTest,
                         ::testing::Values(ColumnCase{"A1", 0}, ColumnCase{"Z9", 25},
                                           ColumnCase{"AA3", 26}, ColumnCase{"AB12", 27},
                                           ColumnCase{"XFD1", 16383}, ColumnCase{"", -1},
                                           ColumnCase{"12", -1}, ColumnCase{"b2", -1},
                                           ColumnCase{"ZZZZZZZZZZZZZZ1", 16384}));

// A workbook as LibreOffice writes it, converted from a CSV file.
TEST_F(XlsxReaderTest, WorkbookMadeByLibreOffice)
{
    if (LibreOffice::program().isEmpty()) {
        GTEST_SKIP() << "soffice is missing: install libreoffice-calc-nogui "
                        "(scripts/install-deps.sh) to read a workbook made by LibreOffice";
    }
    const QString csv = QDir(homeDir()).filePath(QStringLiteral("kisiler.csv"));
    FileFixture::write(csv,
                       "Ad Soyad;Tarih;Günlük Ücret;Not\n"
                       "Ayşe Kaya;2024-01-01;1250.5;\"ön; arka\"\n"
                       "Mehmet Öz;2024-01-02;900\n");
    const QString xlsx =
        LibreOffice::convert(csv, QStringLiteral("xlsx"), QStringLiteral("CSV:59,34,76,1"));
    ASSERT_FALSE(xlsx.isEmpty());

    const Table table = XlsxReader::readFirstSheet(FileFixture::read(xlsx));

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
