/*
 * Builds the two service reports from this machine's rows. Each report first passes the client
 * check, then runs one job on the database reader that loads the rows, hands them to the engine
 * services and fills the result struct. The caller awaits that job's future. sourceTables() names
 * the tables these jobs read and has to grow with them.
 */
#include "operations/service_report_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include <algorithm>

#include "db/database_helper.h"
#include "operations/client_records.h"
#include "utils/clock.h"
#include "utils/turkish_text.h"

namespace {

const QString kReports = QStringLiteral("teknikservis.raporlar");

// Covers every person whatever the role, so a request whose technician is no longer a worker still
// gets a name.
QHash<qint64, QString> namesOf(const QList<Employee>& people)
{
    QHash<qint64, QString> names;
    names.reserve(people.size());
    for (const Employee& person : people) {
        names.insert(person.id.value_or(0), person.fullName);
    }
    return names;
}

}  // namespace

// Both reports walk every request (and every part) of a big firm: read and summed on the
// reader, off the window's thread. Each read is started into a named future before its wait.
QCoro::Task<ServiceReportOperations::Distribution> ServiceReportOperations::distribution()
{
    ClientRecords::requireWritable(kReports);
    // Taken before the job is queued and captured by value, so a wait for the reader does not
    // shift the moment the report describes.
    const QDateTime now = Clock::now();
    QFuture<Distribution> reading = DatabaseHelper::instance().reader().run([now] {
        DatabaseHelper& db = DatabaseHelper::instance();
        const QList<Employee> people = db.persons().getEmployees();
        Distribution result;
        result.names = namesOf(people);
        for (const Employee& person : people) {
            // Only the technician list is filtered by role; the names above are not.
            if (person.role == QStringLiteral("calisan")) {
                result.technicians.append(person);
            }
        }
        TurkishText::sortBy(result.technicians, &Employee::fullName);
        result.ozet = TeknisyenDagilimService::evaluate(db.service().getServisTalepleri(), now);
        return result;
    });
    co_return co_await reading;
}

QCoro::Task<ServiceReportOperations::Revenue> ServiceReportOperations::revenue()
{
    ClientRecords::requireWritable(kReports);
    QFuture<Revenue> reading = DatabaseHelper::instance().reader().run([] {
        DatabaseHelper& db = DatabaseHelper::instance();
        // Read once and given to both evaluations below, so revenue and performance describe the
        // same set of requests.
        const QList<ServisTalebi> talepler = db.service().getServisTalepleri();
        Revenue result;
        result.ozet =
            ServisKarlilikService::evaluate(talepler, db.service().getAllServisParcaKullanimlari());
        result.performans = TeknisyenPerformansService::evaluate(talepler);
        result.names = namesOf(db.persons().getEmployees());
        return result;
    });
    co_return co_await reading;
}

const QStringList& ServiceReportOperations::sourceTables()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList tables = {QStringLiteral("employees"),
                                       QStringLiteral("servis_parca_kullanimlari"),
                                       QStringLiteral("servis_talepleri")};
    return tables;
}
