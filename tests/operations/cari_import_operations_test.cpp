/*
 * Takes account movements from a file to the database and checks each stage on the way. A test
 * writes a CSV, workbook or invoice into the home folder, and readFile turns it into a
 * FileContent: a cell table, ready rows from an invoice, or a refusal sentence. Tables pass
 * through guessColumns and parseTable to become ParsedCariRow items, and store writes those as
 * persons and movements and reports what it did in a StoreOutcome. The fixture's helpers block
 * until the coroutine ends. When a store stops part way, the persons it created are handed to the
 * next call along with the rows still to be stored.
 */
#include <algorithm>

#include <QCoroTask>
#include <QDir>

#include <gtest/gtest.h>

#include "data/task_result.h"
#include "models/company_info.h"
#include "operations/cari_import_operations.h"
#include "operations/operations_fixture.h"
#include "services/ubl_invoice_reader.h"
#include "services/zip_fixture.h"
#include "support/change_recorder.h"
#include "support/fake_clock.h"
#include "support/file_fixture.h"
#include "support/office_file_fixture.h"

namespace {

// The two tax numbers matter: a test sets the firm's own to 1111111111, which makes the firm the
// customer of this invoice. Another test swaps the currency by replacing the exact text
// currencyID="TRY", so that attribute must keep its spelling.
const QByteArray kInvoice =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Invoice xmlns:cac=\"urn:cac\" xmlns:cbc=\"urn:cbc\">"
    "<cbc:ID>GIB2024000000042</cbc:ID><cbc:IssueDate>2024-03-15</cbc:IssueDate>"
    "<cac:AccountingSupplierParty><cac:Party><cac:PartyIdentification>"
    "<cbc:ID schemeID=\"VKN\">2222222222</cbc:ID></cac:PartyIdentification>"
    "<cac:PartyName><cbc:Name>Acar Yapı A.Ş.</cbc:Name></cac:PartyName>"
    "</cac:Party></cac:AccountingSupplierParty>"
    "<cac:AccountingCustomerParty><cac:Party><cac:PartyIdentification>"
    "<cbc:ID schemeID=\"VKN\">1111111111</cbc:ID></cac:PartyIdentification>"
    "<cac:PartyName><cbc:Name>Orvanta İnşaat</cbc:Name></cac:PartyName>"
    "</cac:Party></cac:AccountingCustomerParty>"
    "<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"TRY\">2360.00</cbc:PayableAmount>"
    "</cac:LegalMonetaryTotal></Invoice>";

// The read and store helpers are for calls expected to finish. Tests that expect a failed task
// pass it straight to failureOf, which gives them the error's text.
class CariImportOperationsTest : public OperationsFixture {
protected:
    // The name is used as given, ending and case included, because the ending is what readFile
    // chooses a reader by.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(homeDir()).filePath(name);
        FileFixture::write(path, bytes);
        return path;
    }
    // A workbook whose first sheet holds `rows` (the XML of its <row> elements).
    QString workbook(const QString& name, const QByteArray& rows)
    {
        // The archive gets just the one sheet part, without xl/workbook.xml. That is enough for
        // the reader, as the tests built on this helper show.
        const QString path = file(name, {});
        ZipFixture::write(path, {{QStringLiteral("xl/worksheets/sheet1.xml"),
                                  "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});
        return path;
    }
    // With no persons given, rows that come out of the file have nobody stored to be linked to.
    static CariImportOperations::FileContent read(const QString& path,
                                                  const QList<Employee>& persons = {})
    {
        return QCoro::waitFor(CariImportOperations::readFile(path, persons));
    }
    // Leaving out the created persons stands for a first press. A repeat passes the map from the
    // earlier outcome.
    static CariImportOperations::StoreOutcome store(
        const QList<ParsedCariRow>& rows, const CariImportOperations::CreatedPersons& created = {})
    {
        return QCoro::waitFor(CariImportOperations::store(rows, created));
    }
    // The target steers store: 0 goes by the name and makes a person when needed, a stored
    // person's id books the movement there, and -1 skips the row. Date and due date stay unset
    // unless the test fills them in.
    static ParsedCariRow row(const QString& name, double amount, qint64 target = 0,
                             const QString& note = {})
    {
        ParsedCariRow row;
        row.name = name;
        row.amount = amount;
        row.targetId = target;
        row.note = note;
        return row;
    }
    // Name and role are joined as "Acar Yapı/musteri", so one list comparison shows a wrong role,
    // a second spelling or an extra person.
    static QStringList personNames()
    {
        QStringList names;
        for (const Employee& person : db().persons().getEmployees()) {
            names.append(person.fullName + QLatin1Char('/') + person.role);
        }
        return names;
    }
    // Tests index this list by position, so they count on the movements coming back in the order
    // they were stored.
    static QList<CariHareket> movements() { return db().cari().getAllCariHareketler(); }
    // Makes the insert of a movement with this note fail, as a full disk would.
    static void failOnNote(const QString& note)
    {
        // The trigger stays in the database until it is dropped by its name, fail_import, which is
        // how the retry test mends the fault.
        db().database().executeScript(
            QStringLiteral("CREATE TRIGGER fail_import BEFORE INSERT ON cari_hareketleri "
                           "WHEN NEW.note = '%1' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                .arg(note));
    }
};

TEST_F(CariImportOperationsTest, EachKindOfFileIsReadByItsEndingInAnyCase)
{
    // The ending is in capitals on purpose. Semicolons part the cells, and the amount is still the
    // text "1.250,00" at this stage, since reading does not interpret numbers.
    const QString csv = file(QStringLiteral("Liste.CSV"), "Cari Adı;Tutar\nAcar Yapı;1.250,00\n");
    CariImportOperations::FileContent content = read(csv);
    EXPECT_TRUE(content.refusal.isEmpty());
    EXPECT_FALSE(content.invoice);
    // Only the texts are compared here. The number flag that goes with every cell is checked on
    // the workbook below.
    EXPECT_EQ(SheetCells::texts(content.table),
              (QList<QStringList>{{QStringLiteral("Cari Adı"), QStringLiteral("Tutar")},
                                  {QStringLiteral("Acar Yapı"), QStringLiteral("1.250,00")}}));

    content = read(workbook(QStringLiteral("cari.xlsx"),
                            "<row><c r=\"A1\" t=\"inlineStr\"><is><t>Firma</t></is></c>"
                            "<c r=\"B1\" t=\"inlineStr\"><is><t>Bakiye</t></is></c></row>"
                            "<row><c r=\"A2\" t=\"inlineStr\"><is><t>Nur Ticaret</t></is></c>"
                            "<c r=\"B2\"><v>1500.5</v></c></row>"));
    // The flag is true for B2, which has a plain value and no inlineStr type, and false for typed
    // text. Amount parsing later depends on this difference.
    EXPECT_EQ(content.table.value(1),
              (SheetRow{{QStringLiteral("Nur Ticaret"), false}, {QStringLiteral("1500.5"), true}}));

    // The firm's tax number must be set before the read, because it settles which party of the
    // invoice is the other side.
    CompanyInfo::setTaxId(QStringLiteral("1111111111"));
    content = read(file(QStringLiteral("fatura.XML"), kInvoice));
    // These two checks stop the test, as first() on an empty list below would be undefined.
    ASSERT_TRUE(content.invoice);
    ASSERT_EQ(content.rows.size(), 1);
    // The firm is the customer here, so the supplier is the account.
    EXPECT_EQ(content.rows.first().name, QStringLiteral("Acar Yapı A.Ş."));
    EXPECT_EQ(content.rows.first().amount, 2360.0);
    EXPECT_EQ(content.rows.first().note, QStringLiteral("Fatura no: GIB2024000000042"));
}

// A workbook as Mac Excel zips it, every element prefixed, with a movement at a quarter to
// five: read whole, and the movement is dated the day the sheet shows.
TEST_F(CariImportOperationsTest, APrefixedWorkbookIsReadAndItsTimesKeepTheirDay)
{
    // With this prefix the elements are written like x:row instead of row, so a reader that looks
    // for bare tag names would find no cells.
    OfficeFileFixture::WorkbookShape macExcel;
    macExcel.prefix = "x";
    const QString path = QDir(homeDir()).filePath(QStringLiteral("Cari Hareketler.xlsx"));
    OfficeFileFixture::workbook(
        path,
        {{QStringLiteral("Cari Adı"), QStringLiteral("Tutar"), QStringLiteral("Tarih")},
         {QStringLiteral("Acar Yapı"), QStringLiteral("1250.5"), QStringLiteral("46064.6979167")}},
        macExcel);

    const CariImportOperations::FileContent content = read(path);
    ASSERT_TRUE(content.refusal.isEmpty()) << content.refusal.toStdString();
    ASSERT_EQ(content.table.size(), 2);
    // The first table row serves as the header for guessing the columns and is not data, so two
    // table rows give one parsed row.
    const QList<ParsedCariRow> rows = CariImportService::parseTable(
        content.table, CariImportService::guessColumns(content.table.first()), {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().name, QStringLiteral("Acar Yapı"));
    // Excel's day 46064 is 11 February 2026, and .6979167 of a day is 16:45. The time is cut off,
    // not rounded up to the next day, and leaves midnight.
    EXPECT_EQ(rows.first().date, QDateTime(QDate(2026, 2, 11), QTime(0, 0)));

    // Saved with a password, it says so by name.
    const QString locked =
        file(QStringLiteral("Kilitli.xlsx"), OfficeFileFixture::encryptedOfficeFile());
    // A locked workbook ends the task with an error rather than returning content with a refusal,
    // hence failureOf. The sentence quotes the file name without its folder.
    EXPECT_EQ(failureOf(CariImportOperations::readFile(locked, {})),
              QStringLiteral("\"Kilitli.xlsx\" parolayla korunuyor; parolasını kaldırıp dosyayı "
                             "yeniden kaydettikten sonra tekrar deneyin."));
}

// One file that is read without an error but turned down: its name with the ending under test, its
// bytes and the exact sentence expected.
struct RefusedFile {
    const char* name;
    QByteArray bytes;
    QString refusal;
};

TEST_F(CariImportOperationsTest, FilesWithoutDataOrOfAnotherKindAreRefusedWithTheirSentence)
{
    // This is a readable archive with a workbook part but no sheet, so it counts as a file without
    // data and not as a broken one.
    const QString emptySheet = file(QStringLiteral("bos.xlsx"), {});
    ZipFixture::write(emptySheet, {{QStringLiteral("xl/workbook.xml"), "<workbook/>"}});
    EXPECT_EQ(read(emptySheet).refusal, CariImportOperations::kNoData);

    // The first two hold a good table, which shows that the ending alone refuses them. Blank lines
    // count as no data just like zero bytes. The last two are well-formed XML, turned down for
    // being no invoice and for an amount in another currency.
    const RefusedFile cases[] = {
        {"notlar.txt", "Ad;Tutar\n", CariImportOperations::kUnsupported},
        {"dosya", "Ad;Tutar\n", CariImportOperations::kUnsupported},
        {"bos.csv", "", CariImportOperations::kNoData},
        {"bosluk.csv", " \n\r\n  \n", CariImportOperations::kNoData},
        {"baska.xml", "<Order><ID>1</ID></Order>", UblInvoiceReader::kNotRecognised},
        {"dolar.xml", QByteArray(kInvoice).replace("currencyID=\"TRY\"", "currencyID=\"USD\""),
         UblInvoiceReader::currencyRefusal(QStringLiteral("USD"))},
    };
    for (const RefusedFile& c : cases) {
        const CariImportOperations::FileContent content =
            read(file(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(content.refusal, c.refusal) << c.name;
        // A refusal comes with nothing to import: both the table and the invoice rows are empty.
        EXPECT_TRUE(content.table.isEmpty() && content.rows.isEmpty()) << c.name;
    }
}

TEST_F(CariImportOperationsTest, AFileThatIsNoWorkbookFailsWithTheReadersError)
{
    const QString path = file(QStringLiteral("sahte.xlsx"), "bu bir tablo değil");
    // The words belong to the workbook reader, so the test asks only that there are some.
    EXPECT_FALSE(failureOf(CariImportOperations::readFile(path, {})).isEmpty());
    // A missing file is named without its folder, and it too is a failed task and not a refusal.
    EXPECT_EQ(failureOf(CariImportOperations::readFile(
                  QDir(homeDir()).filePath(QStringLiteral("yok.csv")), {})),
              QStringLiteral("yok.csv açılamadı."));
}

TEST_F(CariImportOperationsTest, TwoRowsOfOneNewNameMakeOnePersonNamedAfterTheFirst)
{
    // The clock is held still so that the time given to the undated row can be compared exactly.
    const FakeClock clock(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    ParsedCariRow first = row(QStringLiteral("Acar Yapı"), 100);
    first.date = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    first.dueDate = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
    // The name differs from the first in its capitals and a trailing blank, and the amount has
    // half a kuruş too many. Both must be evened out by the store.
    ParsedCariRow second = row(QStringLiteral("acar yapı "), 40.005);
    second.tur = CariHareketTuru::odeme;
    // The recorder has to exist before the store runs, or the announcement would go by unrecorded.
    ChangeRecorder changes;

    const CariImportOperations::StoreOutcome outcome = store({first, second});

    EXPECT_FALSE(outcome.failure);
    // The second row counts neither as a created person nor as one for an existing person: its
    // person came from this same call.
    EXPECT_EQ(
        std::tuple(outcome.stored, outcome.createdPersons, outcome.forExisting, outcome.skipped),
        std::tuple(2, 1, 0, 0));
    // These are positions in the list handed to store, which lets a caller work out the rows still
    // to be stored.
    EXPECT_EQ(outcome.storedRows, (QList<int>{0, 1}));
    EXPECT_EQ(personNames(), QStringList{QStringLiteral("Acar Yapı/musteri")});
    const QList<CariHareket> stored = movements();
    ASSERT_EQ(stored.size(), 2);
    // Created persons are kept under the folded name: small letters, no outer blanks, and ı
    // written as i, so "Acar Yapı" is found as "acar yapi".
    const qint64 personId = outcome.created.value(QStringLiteral("acar yapi"));
    EXPECT_EQ(stored.at(0).employeeId, personId);
    EXPECT_EQ(stored.at(1).employeeId, personId);
    EXPECT_EQ(stored.at(0).ts, first.date->toMSecsSinceEpoch());
    EXPECT_EQ(stored.at(0).dueDate, first.dueDate->toMSecsSinceEpoch());
    // Without a date the movement is dated at the import; the amount is kept to the kuruş.
    EXPECT_EQ(stored.at(1).ts, clock.now());
    EXPECT_EQ(stored.at(1).tur, CariHareketTuru::odeme);
    EXPECT_EQ(stored.at(1).amount, 40.01);
    EXPECT_FALSE(stored.at(1).dueDate.has_value());
    // One announcement after the commit, one log line per movement.
    ASSERT_EQ(changes.announcements().size(), 1);
    // Listeners are told after the commit, so what they read in answer is already stored.
    EXPECT_FALSE(changes.announcements().first().inTransaction);
    // Both lines carry the person's stored name, although the second row spelled it "acar yapı ".
    EXPECT_EQ(DbProbe::activityLines(),
              (QList<DbProbe::LogLine>{
                  {QStringLiteral("Cari borç eklendi"), QStringLiteral("Acar Yapı · 100.00 ₺")},
                  {QStringLiteral("Cari tahsilat/ödeme eklendi"),
                   QStringLiteral("Acar Yapı · 40.01 ₺")}}));
}

TEST_F(CariImportOperationsTest, ANameInCapitalsAndInSmallLettersIsOnePerson)
{
    // Each pair, as two accounting programs wrote one name, makes one person named after its
    // first row, with that row's role; the balance is not split.
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {{"AHMET YILMAZ", "Ahmet Yılmaz"},
                 {"YAPI LTD", "Yapı Ltd"},
                 {"IŞIK", "Işık"},
                 {"İNŞAAT A.Ş.", "inşaat a.ş. "}};
    QList<ParsedCariRow> rows;
    // Turkish has two letters i. Ordinary lower-casing makes "yilmaz" of YILMAZ, which is not
    // "yılmaz", so comparing without regard to case would still leave two persons. The last pair
    // adds the dotted capital İ and a trailing blank.
    for (const auto& pair : pairs) {
        ParsedCariRow supplier = row(QString::fromUtf8(pair.first), 10);
        // Only the first row of a pair gets this role, so finding it on the person proves that the
        // first row decides.
        supplier.newRole = QStringLiteral("tedarikci");
        rows << supplier << row(QString::fromUtf8(pair.second), 20);
    }
    const CariImportOperations::StoreOutcome outcome = store(rows);
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(std::tuple(outcome.stored, outcome.createdPersons), std::tuple(8, 4));
    const QList<Employee> persons = db().persons().getEmployees();
    ASSERT_EQ(persons.size(), 4);
    for (const auto& pair : pairs) {
        const QString name = QString::fromUtf8(pair.first);
        // The comparison is exact, so a person named after the second spelling would not be found.
        const auto person = std::find_if(persons.begin(), persons.end(),
                                         [&](const Employee& p) { return p.fullName == name; });
        ASSERT_NE(person, persons.end()) << pair.first;
        EXPECT_EQ(person->role, QStringLiteral("tedarikci")) << pair.first;
        // 10 and 20 add up to 30 on one person. Two persons would show 10 and 20.
        EXPECT_EQ(db().cari().cariBalances().value(*person->id), 30.0) << pair.first;
        EXPECT_EQ(CariImportOperations::personKey(name),
                  CariImportOperations::personKey(QString::fromUtf8(pair.second)))
            << pair.first;
    }
}

TEST_F(CariImportOperationsTest, TextAmountsReadAsTypedAndNumberCellsStayNumbers)
{
    // A list exported by a Turkish accounting program: points group thousands.
    const QString csv = file(QStringLiteral("cari.csv"),
                             "Cari Adı;Tutar\nAcar;1.250\nBora;12.345.678\nCem;1.250,50\n"
                             "Deniz;-2.500\nEce;1,234.56\nFatih;₺100\n");
    const CariImportOperations::FileContent fromCsv = read(csv);
    // An empty person list goes in, so only the reading of the amounts is under test.
    const QList<ParsedCariRow> csvRows = QCoro::waitFor(CariImportOperations::parseTable(
        fromCsv.table, CariImportService::guessColumns(fromCsv.table.first()), {}));
    // A single point before three digits groups thousands, so 1.250 is 1250. In 1,234.56 the later
    // mark is the decimal one. The minus of -2.500 becomes the kind odeme with a positive amount,
    // and ₺100 is not read as a number and gives 0.
    const struct {
        double amount;
        CariHareketTuru tur;
    } expected[] = {{1250, CariHareketTuru::borc},    {12345678, CariHareketTuru::borc},
                    {1250.5, CariHareketTuru::borc},  {2500, CariHareketTuru::odeme},
                    {1234.56, CariHareketTuru::borc}, {0, CariHareketTuru::borc}};
    // Six rows means the one with the unreadable amount is kept in the list and not dropped.
    ASSERT_EQ(csvRows.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(csvRows.at(i).amount, expected[i].amount) << csvRows.at(i).name.toStdString();
        EXPECT_EQ(csvRows.at(i).tur, expected[i].tur) << csvRows.at(i).name.toStdString();
    }

    // A workbook's number cell is its number; the same digits typed as text are grouped.
    const CariImportOperations::FileContent fromXlsx =
        read(workbook(QStringLiteral("cari.xlsx"),
                      "<row><c r=\"A1\" t=\"inlineStr\"><is><t>Firma</t></is></c>"
                      "<c r=\"B1\" t=\"inlineStr\"><is><t>Bakiye</t></is></c></row>"
                      "<row><c r=\"A2\" t=\"inlineStr\"><is><t>Sayı</t></is></c>"
                      "<c r=\"B2\"><v>1.125</v></c></row>"
                      "<row><c r=\"A3\" t=\"inlineStr\"><is><t>Yazı</t></is></c>"
                      "<c r=\"B3\" t=\"inlineStr\"><is><t>1.125</t></is></c></row>"));
    const QList<ParsedCariRow> xlsxRows = QCoro::waitFor(CariImportOperations::parseTable(
        fromXlsx.table, CariImportService::guessColumns(fromXlsx.table.first()), {}));
    ASSERT_EQ(xlsxRows.size(), 2);
    // The same characters differ a thousandfold: the cell flagged as a number gives 1.125, the
    // typed text gives 1125.
    EXPECT_EQ(xlsxRows.at(0).amount, 1.125);
    EXPECT_EQ(xlsxRows.at(1).amount, 1125);
}

TEST_F(CariImportOperationsTest, SkippedRowsAndRowsForStoredPersonsAreCounted)
{
    const qint64 worker = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    const qint64 customer = person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    // The first row is spelled "Nur Tic." but carries the id of Nur Ticaret, so the id wins over
    // the name. The second is marked to be skipped.
    const CariImportOperations::StoreOutcome outcome =
        store({row(QStringLiteral("Nur Tic."), 5, customer), row(QStringLiteral("X"), 1, -1),
               // Linked by itself to a worker: the link is kept.
               row(QStringLiteral("Ali Usta"), 7, worker)});
    EXPECT_EQ(
        std::tuple(outcome.stored, outcome.createdPersons, outcome.forExisting, outcome.skipped),
        std::tuple(2, 0, 2, 1));
    // The skipped row leaves a gap: positions refer to the given list, not to the stored
    // movements.
    EXPECT_EQ(outcome.storedRows, (QList<int>{0, 2}));
    EXPECT_EQ(movements().at(1).employeeId, worker);
    // No person was made for the skipped "X".
    EXPECT_EQ(count(QStringLiteral("employees")), 2);
}

TEST_F(CariImportOperationsTest, AFailedRowStopsTheStoreAndASecondPressStoresEachRowOnce)
{
    failOnNote(QStringLiteral("ikinci"));
    // The failing row sits in the middle, and the last one shares its folded name with the first.
    // That shows both where the store stops and whether the retry finds the person already made.
    const QList<ParsedCariRow> rows{
        row(QStringLiteral("Acar Yapı"), 100, 0, QStringLiteral("bir")),
        row(QStringLiteral("Deniz Ltd"), 50, 0, QStringLiteral("ikinci")),
        row(QStringLiteral("acar yapı"), 25, 0, QStringLiteral("üç"))};

    const CariImportOperations::StoreOutcome first = store(rows);

    ASSERT_TRUE(first.failure);
    // The row before the failure stays stored and the one after it is not tried, so the rows are
    // committed one by one and not as a whole.
    EXPECT_EQ(first.stored, 1);
    EXPECT_EQ(first.storedRows, QList<int>{0});
    // The failing row's new person went back with its movement.
    EXPECT_EQ(personNames(), QStringList{QStringLiteral("Acar Yapı/musteri")});
    EXPECT_EQ(movements().size(), 1);
    EXPECT_EQ(DbProbe::activityLines().size(), 1);

    // The fault is mended; the screen presses again with the rows not yet stored.
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail_import"));
    // The first row is left out because it is stored already. The created map brings along the
    // person made for it.
    const CariImportOperations::StoreOutcome second = store(rows.mid(1), first.created);

    EXPECT_FALSE(second.failure);
    // Only Deniz Ltd is new this time. The row for Acar Yapı is not counted as one for an existing
    // person, since an earlier press of the same import made that person.
    EXPECT_EQ(std::tuple(second.stored, second.createdPersons, second.forExisting),
              std::tuple(2, 1, 0));
    EXPECT_EQ(personNames(), (QStringList{QStringLiteral("Acar Yapı/musteri"),
                                          QStringLiteral("Deniz Ltd/musteri")}));
    QStringList notes;
    for (const CariHareket& movement : movements()) {
        notes.append(movement.note);
    }
    EXPECT_EQ(notes,
              (QStringList{QStringLiteral("bir"), QStringLiteral("ikinci"), QStringLiteral("üç")}));
    // The third row went to the person the first press made.
    EXPECT_EQ(movements().at(2).employeeId, movements().at(0).employeeId);
}

TEST_F(CariImportOperationsTest, AnAmountNoStoredNumberHoldsFailsItsRow)
{
    // 1e300 is a valid double but too large to be stored as an amount, so the row fails while the
    // one before it stays.
    const CariImportOperations::StoreOutcome outcome =
        store({row(QStringLiteral("Acar Yapı"), 10), row(QStringLiteral("Dev"), 1e300)});
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.stored, 1);
    // One person remains: nobody named "Dev" is left behind by the failed row.
    EXPECT_EQ(count(QStringLiteral("employees")), 1);
}

TEST_F(CariImportOperationsTest, AClientOfTheOfficeStoresNothing)
{
    becomeClient(QStringLiteral("patron"));
    EXPECT_EQ(failureOf(CariImportOperations::store({row(QStringLiteral("Acar Yapı"), 10)}, {})),
              QStringLiteral("Cari hesap içe aktarma istemci bilgisayarda yapılamaz; bu işlemi "
                             "ofis bilgisayarında yapın."));
    // Both tables are still empty, so the refusal comes before the first person or movement is
    // written.
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    EXPECT_EQ(count(QStringLiteral("employees")), 0);
}

}  // namespace
