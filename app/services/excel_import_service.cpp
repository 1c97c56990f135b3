/*
 * Turns spreadsheet rows into employee and attendance records in two phases. Parsing finds the
 * columns by the header row and gives each named row a target: the id of a surely matching person,
 * or else a marker to create (employees) or skip (attendance); nothing is written yet. The commit
 * functions then write such rows through one transaction, checking each target again against the
 * persons stored at that moment. Headers, roles and status words are compared after
 * NameMatcher::normalize, so the synonyms listed here have to be in normalised form.
 */
#include "services/excel_import_service.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "db/database_helper.h"
#include "engine/name_matcher.h"
#include "services/xlsx_reader.h"
#include "utils/day_key.h"
#include "utils/turkish_format.h"

namespace {

// Synonyms this short are words of their own, not parts of longer words.
constexpr qsizetype kShortSynonym = 3;
// Turkish possessive endings after normalisation: "Adı", "Rolü", "Telefonu".
const QStringList kPossessiveEndings = {QStringLiteral("i"), QStringLiteral("u"),
                                        QStringLiteral("si"), QStringLiteral("su")};

// The serial of 31.12.9999, the last day a spreadsheet writes; day zero is 30.12.1899.
constexpr double kLastSerial = 2958465;
// Half a millisecond in days: a spreadsheet keeps times to the millisecond.
constexpr double kHalfMillisecond = 0.5 / 86'400'000;

// Expects a normalised header. For the synonym "ad", the word "adi" leaves "i", a known ending,
// and matches; "adres" leaves "res" and does not.
bool holdsWord(const QString& header, const QString& synonym)
{
    const QStringList words = header.split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (word == synonym) {
            return true;
        }
        if (word.startsWith(synonym) && kPossessiveEndings.contains(word.mid(synonym.size()))) {
            return true;
        }
    }
    return false;
}

// Short synonyms such as "ad" or "tel" must be words, or "ad" would be found inside "adres".
// Longer ones match anywhere, so "ucret" is also found in "gunluk ucreti".
bool holds(const QString& header, const QString& synonym)
{
    return synonym.size() <= kShortSynonym ? holdsWord(header, synonym) : header.contains(synonym);
}

// A missing column (-1) and a row shorter than the header both give an empty cell, so callers can
// pass any result of Columns::of without checking it.
SheetCell cellAt(const SheetRow& row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column) : SheetCell();
}

// Each field's column in the header row; -1 for a field without one.
class Columns {
public:
    explicit Columns(const SheetRow& headerRow)
    {
        // Blank header cells get an entry too: an index in this list is used as the column index
        // in every row.
        for (const SheetCell& header : headerRow) {
            m_headers.append(NameMatcher::normalize(header.text));
        }
    }
    int of(const QStringList& synonyms) const
    {
        return ExcelImportService::findColumn(m_headers, synonyms);
    }

private:
    QStringList m_headers;
};

// Relies on rank putting the best score first. A score equal to the threshold still counts as
// certain.
std::optional<qint64> certainMatch(const QString& name, const QList<Employee>& persons)
{
    const QList<MatchResult> ranked = NameMatcher::rank(name, persons);
    if (ranked.isEmpty() || ranked.first().score < NameMatcher::kCertainThreshold) {
        return std::nullopt;
    }
    return ranked.first().employee.id;
}

// Looks for parts of words, so endings after the stem do no harm. Everything else, an empty cell
// or a missing column included, becomes "calisan".
QString roleFrom(const QString& cell)
{
    const QString role = NameMatcher::normalize(cell);
    if (role.contains(QLatin1String("musteri"))) return QStringLiteral("musteri");
    if (role.contains(QLatin1String("tedarik"))) return QStringLiteral("tedarikci");
    if (role.contains(QLatin1String("diger"))) return QStringLiteral("diger");
    return QStringLiteral("calisan");
}

// Digits too many for an int fail in toInt, and a day such as 31.02.2026 fails in isValid; both
// give none rather than a shifted date.
std::optional<QDate> dateFromParts(QStringView dayText, QStringView monthText, QStringView yearText)
{
    bool dayOk = false;
    bool monthOk = false;
    bool yearOk = false;
    const int day = dayText.toInt(&dayOk);
    const int month = monthText.toInt(&monthOk);
    const int year = yearText.toInt(&yearOk);
    if (!dayOk || !monthOk || !yearOk || !QDate::isValid(year, month, day)) {
        return std::nullopt;
    }
    return QDate(year, month, day);
}

// The written forms, tried in order; the year always has four digits, since a two-digit
// year would have to be guessed. A time of day may follow ("07.01.2026 14:30",
// "2026-01-07T14:30:00Z"), as exports of date-and-time cells write it: the day is the one
// written.
struct DateForm {
    QRegularExpression pattern;
    // These three are capture group numbers in the pattern, not values: the year-first form has
    // day 3, month 2, year 1.
    int day;
    int month;
    int year;
};

// Appended to every date pattern. The time is optional but the closing $ is not, so any other text
// after the date makes the form fail. Fractions and the zone are accepted without being captured,
// hence no shift to another day.
const QString kTimeOfDay = QStringLiteral(
    R"((?:(?: +|T)([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:[.,][0-9]+)?)?(?: ?(?:Z|[+-][0-9]{2}:?[0-9]{2}))?)?$)");
// Each date pattern has exactly three groups of its own, so the hour is group 4, the minute 5 and
// the second 6. A form with more or fewer groups would break holdsATime.
constexpr int kHourGroup = 4;

const QList<DateForm>& dateForms()
{
    // Day comes before month in all forms but the year-first one: 03/04/2026 is 3 April. Being
    // static, the patterns are built once.
    static const QList<DateForm> forms = {
        {QRegularExpression(QStringLiteral(R"(^([0-9]+)\.([0-9]+)\.([0-9]{4}))") + kTimeOfDay), 1,
         2, 3},
        {QRegularExpression(QStringLiteral(R"(^([0-9]+)/([0-9]+)/([0-9]{4}))") + kTimeOfDay), 1, 2,
         3},
        {QRegularExpression(QStringLiteral(R"(^([0-9]{4})-([0-9]+)-([0-9]+))") + kTimeOfDay), 3, 2,
         1},
        {QRegularExpression(QStringLiteral(R"(^([0-9]+)-([0-9]+)-([0-9]{4}))") + kTimeOfDay), 1, 2,
         3},
    };
    return forms;
}

// A time of day that a clock shows, when the form has one.
bool holdsATime(const QRegularExpressionMatch& match)
{
    // A bare date has no hour group and passes.
    if (!match.hasCaptured(kHourGroup)) {
        return true;
    }
    const int hour = match.capturedView(kHourGroup).toInt();
    const int minute = match.capturedView(kHourGroup + 1).toInt();
    const int second =
        match.hasCaptured(kHourGroup + 2) ? match.capturedView(kHourGroup + 2).toInt() : 0;
    // The pattern only checks for digits, so 24:00 or 12:75 gets this far and is refused here.
    return hour <= 23 && minute <= 59 && second <= 59;
}

struct StatusWords {
    AttendanceStatus status;
    QStringList words;
};

const QList<StatusWords>& statusWords()
{
    // Entries are compared with the whole cell text, never with a part of it, so "g" does not
    // catch "geldi". No word stands under two statuses; keep it so, as the first entry found wins.
    static const QList<StatusWords> table = {
        {AttendanceStatus::tamGun,
         {QStringLiteral("t"), QStringLiteral("tam gun"), QStringLiteral("tamgun"),
          QStringLiteral("geldi")}},
        {AttendanceStatus::yarimGun,
         {QStringLiteral("y"), QStringLiteral("yarim gun"), QStringLiteral("yarimgun")}},
        {AttendanceStatus::gelmedi, {QStringLiteral("g"), QStringLiteral("gelmedi")}},
        {AttendanceStatus::izinli,
         {QStringLiteral("i"), QStringLiteral("izinli"), QStringLiteral("izin")}},
        {AttendanceStatus::raporlu,
         {QStringLiteral("r"), QStringLiteral("raporlu"), QStringLiteral("rapor")}},
        {AttendanceStatus::resmiTatil, {QStringLiteral("rt"), QStringLiteral("resmi tatil")}},
        {AttendanceStatus::haftaTatili, {QStringLiteral("ht"), QStringLiteral("hafta tatili")}},
    };
    return table;
}

// Opens the change announcement before the transaction, so that it is made once, after the
// commit.
class ImportWrite {
public:
    ImportWrite()
        : m_helper(DatabaseHelper::instance()),
          m_scope(m_helper.changes()),
          m_transaction(m_helper.database())
    {}
    PersonQueries& persons() { return m_helper.persons(); }
    void commit() { m_transaction.commit(); }

private:
    DatabaseHelper& m_helper;
    // Members are built in declaration order and destroyed in reverse, so the transaction ends
    // before the scope closes. Swapping these two would turn that around.
    DataChangeHub::Scope m_scope;
    SqlTransaction m_transaction;
};

}  // namespace

QStringList ExcelImportService::nameHeaders()
{
    // In all these lists the order is a preference: with the headers "Ad" and "Ad Soyad", the full
    // name column is taken although it stands second.
    return {QStringLiteral("ad soyad"), QStringLiteral("isim"), QStringLiteral("ad")};
}

QStringList ExcelImportService::phoneHeaders()
{
    return {QStringLiteral("telefon"), QStringLiteral("tel")};
}

QStringList ExcelImportService::ibanHeaders()
{
    return {QStringLiteral("iban")};
}

QStringList ExcelImportService::wageHeaders()
{
    // The general "ucret" comes last, so that a daily wage column wins over, say, an "aylik ucret"
    // column to its left.
    return {QStringLiteral("gunluk ucret"), QStringLiteral("yevmiye"), QStringLiteral("ucret")};
}

QStringList ExcelImportService::roleHeaders()
{
    return {QStringLiteral("rol")};
}

QStringList ExcelImportService::dateHeaders()
{
    // Long enough to match inside a longer header; with several such columns the leftmost is used.
    return {QStringLiteral("tarih")};
}

QStringList ExcelImportService::statusHeaders()
{
    return {QStringLiteral("durum"), QStringLiteral("status")};
}

QList<ParsedEmployeeRow> ExcelImportService::parseEmployees(const QByteArray& workbook,
                                                            const QList<Employee>& persons)
{
    return employeesFromTable(XlsxReader::readFirstSheetCells(workbook), persons);
}

QList<ParsedAttendanceRow> ExcelImportService::parseAttendance(const QByteArray& workbook,
                                                               const QList<Employee>& persons)
{
    return attendanceFromTable(XlsxReader::readFirstSheetCells(workbook), persons);
}

QList<ParsedEmployeeRow> ExcelImportService::employeesFromTable(const SheetTable& table,
                                                                const QList<Employee>& persons)
{
    // Only rows without a name are dropped; without a name column that is all of them. Other
    // missing columns leave an empty phone or IBAN, a wage of 0 and the default role.
    QList<ParsedEmployeeRow> rows;
    if (table.isEmpty()) {
        return rows;
    }
    const Columns columns(table.first());
    const int name = columns.of(nameHeaders());
    const int phone = columns.of(phoneHeaders());
    const int iban = columns.of(ibanHeaders());
    const int wage = columns.of(wageHeaders());
    const int role = columns.of(roleHeaders());
    // Row 0 is the header.
    for (qsizetype i = 1; i < table.size(); ++i) {
        const SheetRow& cells = table.at(i);
        ParsedEmployeeRow row;
        row.name = cellAt(cells, name).text.trimmed();
        if (row.name.isEmpty()) {
            continue;
        }
        row.phone = cellAt(cells, phone).text.trimmed();
        row.iban = cellAt(cells, iban).text.trimmed().toUpper();
        // A number cell in its own form; only a typed text is read the Turkish way.
        row.dailyWage = cellAt(cells, wage).amount().value_or(0);
        row.role = roleFrom(cellAt(cells, role).text);
        // Matched only against the persons passed in, not against earlier rows: two rows with the
        // same new name both get kCreate.
        row.target = certainMatch(row.name, persons).value_or(ParsedEmployeeRow::kCreate);
        rows.append(row);
    }
    return rows;
}

QList<ParsedAttendanceRow> ExcelImportService::attendanceFromTable(const SheetTable& table,
                                                                   const QList<Employee>& persons)
{
    QList<ParsedAttendanceRow> rows;
    if (table.isEmpty()) {
        return rows;
    }
    const Columns columns(table.first());
    const int name = columns.of(nameHeaders());
    const int date = columns.of(dateHeaders());
    const int status = columns.of(statusHeaders());
    for (qsizetype i = 1; i < table.size(); ++i) {
        const SheetRow& cells = table.at(i);
        ParsedAttendanceRow row;
        row.name = cellAt(cells, name).text.trimmed();
        if (row.name.isEmpty()) {
            continue;
        }
        // A date or status that cannot be read stays unset and the row is still returned;
        // commitAttendance counts it as skipped.
        row.date = parseDate(cellAt(cells, date).text.trimmed());
        row.statusText = cellAt(cells, status).text.trimmed();
        row.status = statusFrom(row.statusText);
        // Unlike in the employee import, an unknown name never creates a person here.
        row.target = certainMatch(row.name, persons).value_or(ParsedAttendanceRow::kSkip);
        rows.append(row);
    }
    return rows;
}

// Meant for a table that gave no rows. The checks go from the broadest cause to the narrowest, and
// the last sentence is what remains, whether or not rows exist.
QString ExcelImportService::noRowsReason(const SheetTable& table, const QString& fileName)
{
    const QString file = QLatin1Char('"') + fileName + QLatin1Char('"');
    const bool anyCell = std::any_of(table.begin(), table.end(), [](const SheetRow& row) {
        return std::any_of(row.begin(), row.end(),
                           [](const SheetCell& cell) { return !cell.text.trimmed().isEmpty(); });
    });
    if (!anyCell) {
        return file + QStringLiteral(" dosyasında okunabilir bir satır bulunamadı.");
    }
    // A filled cell was found above, so the table has a first row.
    if (Columns(table.first()).of(nameHeaders()) < 0) {
        return file + QStringLiteral(" dosyasının ilk satırında \"Ad Soyad\" başlığı bulunamadı.");
    }
    return file + QStringLiteral(" dosyasında adı yazılı bir satır bulunamadı.");
}

int ExcelImportService::findColumn(const QStringList& normalizedHeaders,
                                   const QStringList& synonyms)
{
    // Synonyms form the outer loop, so an earlier synonym in any column beats a later one further
    // left. Among columns that hold the same synonym, the leftmost wins.
    for (const QString& synonym : synonyms) {
        for (qsizetype i = 0; i < normalizedHeaders.size(); ++i) {
            if (holds(normalizedHeaders.at(i), synonym)) {
                return int(i);
            }
        }
    }
    return -1;
}

std::optional<QDate> ExcelImportService::parseDate(const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // A form that fits in shape but holds an impossible date or time does not end the search; the
    // next form is tried, and at last the serial number.
    for (const DateForm& form : dateForms()) {
        const QRegularExpressionMatch match = form.pattern.match(text);
        if (!match.hasMatch() || !holdsATime(match)) {
            continue;
        }
        if (const std::optional<QDate> date =
                dateFromParts(match.capturedView(form.day), match.capturedView(form.month),
                              match.capturedView(form.year))) {
            return date;
        }
    }
    bool ok = false;
    // The C locale keeps the point as decimal sign whatever the user's settings are.
    const double serial = QLocale::c().toDouble(text, &ok);
    // NaN would slip through both comparisons, hence isfinite. The upper limit is one day past
    // kLastSerial because times during that last day, such as 2958465.5, are still valid.
    if (!ok || !std::isfinite(serial) || serial < 1 || serial >= kLastSerial + 1) {
        return std::nullopt;
    }
    // The whole days are the day the sheet shows, its time of day apart: 46029.6041667 is
    // 07.01.2026 14:30. Half a millisecond more keeps a midnight the writer stored a hair
    // short on its own day. A serial below 1 is a time of day alone.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial + kHalfMillisecond)));
}

std::optional<AttendanceStatus> ExcelImportService::statusFrom(const QString& text)
{
    const QString word = NameMatcher::normalize(text);
    for (const StatusWords& entry : statusWords()) {
        if (entry.words.contains(word)) {
            return entry.status;
        }
    }
    return std::nullopt;
}

Employee ExcelImportService::newPerson(const ParsedEmployeeRow& row)
{
    Employee person(row.name, row.role);
    person.phone = row.phone;
    person.iban = row.iban;
    person.dailyWage = row.dailyWage;
    return person;
}

// Only filled cells overwrite: an empty phone or IBAN and a wage of 0 keep what is stored, so an
// import cannot clear them. The row's name and role are not applied to an existing person.
Employee ExcelImportService::updatedPerson(const Employee& stored, const ParsedEmployeeRow& row)
{
    Employee::Changes changes;
    if (!row.phone.isEmpty()) changes.phone = row.phone;
    if (!row.iban.isEmpty()) changes.iban = row.iban;
    if (row.dailyWage > 0) changes.dailyWage = row.dailyWage;
    return stored.copyWith(changes);
}

ExcelImportCounts ExcelImportService::commitEmployees(const QList<ParsedEmployeeRow>& rows)
{
    ExcelImportCounts counts;
    ImportWrite write;
    QHash<qint64, Employee> stored;
    // Read now rather than taken from parsing, since persons may have changed in between.
    for (const Employee& person : write.persons().getEmployees()) {
        stored.insert(*person.id, person);
    }
    for (const ParsedEmployeeRow& row : rows) {
        if (row.target == ParsedEmployeeRow::kSkip) {
            ++counts.skipped;
        } else if (row.target == ParsedEmployeeRow::kCreate) {
            const Employee person = write.persons().insertEmployee(newPerson(row));
            stored.insert(*person.id, person);
            ++counts.created;
        } else if (!stored.contains(row.target)) {
            // The target is no longer stored. Without this check, the operator[] below would
            // insert an empty Employee under that id.
            ++counts.skipped;
        } else {
            // A later row of the same person builds on this one.
            Employee& person = stored[row.target];
            // With one row giving the phone and a later one the IBAN, the person ends up with
            // both.
            person = updatedPerson(person, row);
            write.persons().updateEmployee(person);
            // Counts rows, not persons: two rows for one person add 2, even if no value changed.
            ++counts.updated;
        }
    }
    write.commit();
    return counts;
}

ExcelImportCounts ExcelImportService::commitAttendance(const QList<ParsedAttendanceRow>& rows)
{
    ExcelImportCounts counts;
    ImportWrite write;
    QSet<qint64> stored;
    for (const Employee& person : write.persons().getEmployees()) {
        stored.insert(*person.id);
    }
    for (const ParsedAttendanceRow& row : rows) {
        // isWritable has to be tested first, because date and status are dereferenced below.
        if (!row.isWritable() || !stored.contains(row.target)) {
            ++counts.skipped;
            continue;
        }
        write.persons().setAttendance(
            AttendanceEntry(row.target, DayKey::of(*row.date), *row.status, 0));
        // Two rows for the same person and day are both passed on, in sheet order, and count as
        // two.
        ++counts.processed;
    }
    write.commit();
    return counts;
}
