// Every CSV the program writes, opened by LibreOffice as a Turkish user opens it (";" between
// cells, UTF-8, the language Turkish): the figures are numbers the spreadsheet sums, not text.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <string>

#include <gtest/gtest.h>

#include "screens/exports/csv_export_cases.h"
#include "support/libre_office.h"
#include "support/save_dialog_answer.h"

namespace {

// One cell of a sheet as the spreadsheet holds it.
struct SheetCell {
    bool number = false;
    double value = 0;
    QString text;
};

// The first table of a flat OpenDocument spreadsheet, row by row.
QList<QList<SheetCell>> readFlatSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    QList<QList<SheetCell>> rows;
    QXmlStreamReader xml(&file);
    SheetCell cell;
    int repeated = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table-row")) {
            rows.append(QList<SheetCell>());
        } else if (xml.isStartElement() &&
                   xml.qualifiedName() == QLatin1String("table:table-cell")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            cell = {};
            cell.number =
                attributes.value(QLatin1String("office:value-type")) == QLatin1String("float");
            cell.value = attributes.value(QLatin1String("office:value")).toDouble();
            repeated = std::max(
                1, attributes.value(QLatin1String("table:number-columns-repeated")).toInt());
        } else if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("text:p")) {
            cell.text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) {
            for (int i = 0; i < repeated && !rows.isEmpty(); ++i) {
                rows.last().append(cell);
            }
        } else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table")) {
            break;
        }
    }
    return rows;
}

class CsvSpreadsheetTest : public CsvExportFixture,
                           public ::testing::WithParamInterface<CsvExportCase> {
protected:
    // One folder for the whole run: LibreOffice sets up its profile there once.
    static QString sharedFolder()
    {
        static QTemporaryDir folder;
        return folder.path();
    }
};

TEST_P(CsvSpreadsheetTest, ATurkishSpreadsheetSumsItsFigures)
{
    if (LibreOffice::program().isEmpty()) {
        GTEST_SKIP() << "soffice is missing: install libreoffice-calc-nogui "
                        "(scripts/install-deps.sh) to open the CSV in a spreadsheet";
    }
    const CsvExportCase& c = GetParam();
    const QString documents = QDir(homeDir()).filePath(QStringLiteral("Belgelerim"));
    QDir().mkpath(documents);
    SaveDialogAnswer answer(documents);
    QWidget* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    c.press(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack().startsWith(QStringLiteral("Kaydedildi: ")); }))
        << snack().toStdString();
    const QString csv =
        QDir(sharedFolder()).filePath(QString::fromLatin1(c.name) + QStringLiteral(".csv"));
    QFile::remove(csv);
    ASSERT_TRUE(QFile::copy(answer.last(), csv));

    // ";" (59) between cells, '"' (34) around text, UTF-8 (76), from line 1, the language tr-TR
    // (1055): how a Turkish user's spreadsheet opens the file.
    const QString sheet =
        LibreOffice::convert(csv, QStringLiteral("fods"), QStringLiteral("CSV:59,34,76,1,,1055"));
    ASSERT_FALSE(sheet.isEmpty());
    const QList<QList<SheetCell>> rows = readFlatSheet(sheet);
    ASSERT_GE(rows.size(), 2);
    qsizetype column = -1;
    for (qsizetype i = 0; i < rows.first().size(); ++i) {
        if (rows.first().at(i).text == c.column) {
            column = i;
        }
    }
    ASSERT_GE(column, 0) << c.column.toStdString();
    // As the spreadsheet's SUM adds them: a figure read as text counts nothing.
    double sum = 0;
    int figures = 0;
    for (const QList<SheetCell>& row : rows.mid(1)) {
        if (row.size() <= column || row.at(column).text.isEmpty()) {
            continue;
        }
        const SheetCell& cell = row.at(column);
        EXPECT_TRUE(cell.number) << "read as text: " << cell.text.toStdString();
        sum += cell.number ? cell.value : 0;
        ++figures;
    }
    EXPECT_GT(figures, 0);
    EXPECT_NEAR(sum, c.sum, 0.001);
}

std::vector<CsvExportCase> withFigures()
{
    std::vector<CsvExportCase> cases;
    for (const CsvExportCase& c : kCsvExportCases) {
        if (!c.column.isEmpty()) {
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCsvWithFigures, CsvSpreadsheetTest,
                         ::testing::ValuesIn(withFigures()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
