/*
 * Feeds whole CSV texts to CsvReader::read and compares the returned rows with a table, one
 * parameterised run per case. The cases fix how the separator is picked, which line endings close
 * a row, how quotes are read, and what blank or ragged input gives. The texts are UTF-16 literals,
 * so Turkish letters and the leading mark reach the reader without a decoding step.
 */
#include <gtest/gtest.h>

#include "services/csv_reader.h"

namespace {

using Table = QList<QStringList>;

struct CsvCase {
    const char* name;
    const char16_t* text;
    Table table;
};

class CsvReaderTest : public ::testing::TestWithParam<CsvCase> {};

// In moreCommasChooseComma the first line has two commas and no semicolon, so 0555;1 stays one
// cell. In tieChoosesSemicolon the first line has one of each and the semicolon wins, leaving a,b
// whole.
TEST_P(CsvReaderTest, ReadsTheTable)
{
    // Without a length, fromUtf16 reads up to the terminating null, so a case's text cannot itself
    // contain a null character.
    EXPECT_EQ(CsvReader::read(QString::fromUtf16(GetParam().text)), GetParam().table);
}

QStringList row(std::initializer_list<const char16_t*> cells)
{
    QStringList list;
    for (const char16_t* cell : cells) {
        list.append(QString::fromUtf16(cell));
    }
    return list;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CsvReaderTest, ::testing::Values(
    CsvCase{"semicolons", u"Ad;Tutar\nAyşe;1.250,50\n",
            {row({u"Ad", u"Tutar"}), row({u"Ayşe", u"1.250,50"})}},
    CsvCase{"moreCommasChooseComma", u"Ad,Soyad,Tel\nAli,Kaya,0555;1\n",
            {row({u"Ad", u"Soyad", u"Tel"}), row({u"Ali", u"Kaya", u"0555;1"})}},
    CsvCase{"tieChoosesSemicolon", u"a,b;c\n1,2;3",
            {row({u"a,b", u"c"}), row({u"1,2", u"3"})}},
    CsvCase{"markAndCrLf", u"\uFEFFAd;Tel\r\nAyşe;0555\r\n",
            {row({u"Ad", u"Tel"}), row({u"Ayşe", u"0555"})}},
    CsvCase{"loneCr", u"Ad;Tel\rAyşe;0555",
            {row({u"Ad", u"Tel"}), row({u"Ayşe", u"0555"})}},
    CsvCase{"blankOnly", u"  \r\n \n\t", {}},
    CsvCase{"quotedSeparatorAndLineFeed", u"Ad;Not\n\"Kaya; Ali\";\"iki\nsatır\"\n",
            {row({u"Ad", u"Not"}), row({u"Kaya; Ali", u"iki\nsatır"})}},
    CsvCase{"doubledQuote", u"\"6\"\" boru\";x", {row({u"6\" boru", u"x"})}},
    CsvCase{"quoteInsideUnquoted", u"6\" boru;x", {row({u"6\" boru", u"x"})}},
    CsvCase{"textAfterClosingQuote", u"\"ab\"cd;x", {row({u"abcd", u"x"})}},
    CsvCase{"unclosedQuote", u"a;\"bc\nd", {row({u"a", u"bc\nd"})}},
    CsvCase{"emptyLineAndRagged", u"a;b\n\nc\n",
            {row({u"a", u"b"}), row({u""}), row({u"c"})}},
    CsvCase{"trailingSeparator", u"a;", {row({u"a", u""})}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
