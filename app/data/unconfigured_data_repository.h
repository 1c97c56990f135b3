/*
 * Stands in for a repository by answering each operation below with a task that fails. An override
 * only names its result type and passes control to refuse(), a coroutine that calls failure() and
 * through it throwStateError(). Because the throw happens inside the coroutine, the call itself
 * returns normally and the error appears where the task is awaited. No state is held and no
 * argument is read, so the order of calls makes no difference.
 */
#pragma once

#include "data/data_repository.h"

// The form held before start-up has chosen one: every operation fails through its task with
// the state error, whatever its arguments.
class UnconfiguredDataRepository : public DataRepository {
public:
    // `static inline` gives the program one shared string, defined in the header without a line in
    // a source file. throwStateError() puts it into the error unchanged.
    static inline const QString kMessage =
        QStringLiteral("DataRepository.instance main() içinde ayarlanmadan kullanıldı.");

    // The type given to refuse() must be the one inside the returned Task. A list read fails too
    // instead of yielding an empty list, so a missing setup can't pass for an office without
    // records.
    QCoro::Task<QList<Employee>> getEmployees() override { return refuse<QList<Employee>>(); }
    QCoro::Task<Employee> insertEmployee(Employee) override { return refuse<Employee>(); }
    // Plain refuse() means refuse<void>(), which matches Task<>. The caller has to await the task:
    // one that drops it gets no sign that the write was not done.
    QCoro::Task<> updateEmployee(Employee) override { return refuse(); }
    QCoro::Task<> deleteEmployee(qint64) override { return refuse(); }
    QCoro::Task<QList<DocumentRecord>> getAllDocuments() override
    {
        return refuse<QList<DocumentRecord>>();
    }
    QCoro::Task<QList<DocumentRecord>> getDocumentsForEmployee(qint64) override
    {
        return refuse<QList<DocumentRecord>>();
    }
    QCoro::Task<QList<DocumentRecord>> getUnassigned() override
    {
        return refuse<QList<DocumentRecord>>();
    }
    QCoro::Task<QMap<QString, int>> typeCounts() override { return refuse<QMap<QString, int>>(); }
    QCoro::Task<QMap<std::optional<qint64>, int>> documentCounts() override
    {
        return refuse<QMap<std::optional<qint64>, int>>();
    }
    QCoro::Task<QString> resolveOpenablePath(DocumentRecord) override { return refuse<QString>(); }
    QCoro::Task<QList<CashBook>> getCashBooks() override { return refuse<QList<CashBook>>(); }
    // No id is made up for the refused insert; the caller gets the error in place of a number.
    QCoro::Task<qint64> insertCashBook(CashBook) override { return refuse<qint64>(); }
    QCoro::Task<> updateCashBook(CashBook) override { return refuse(); }
    QCoro::Task<> deleteCashBook(qint64) override { return refuse(); }
    QCoro::Task<QMap<qint64, double>> cashBookBalances() override
    {
        return refuse<QMap<qint64, double>>();
    }
    QCoro::Task<QList<CashEntry>> getCashEntries(qint64) override
    {
        return refuse<QList<CashEntry>>();
    }
    QCoro::Task<qint64> insertCash(CashEntry) override { return refuse<qint64>(); }
    QCoro::Task<> updateCash(CashEntry) override { return refuse(); }
    QCoro::Task<> deleteCash(qint64) override { return refuse(); }
    QCoro::Task<QList<Receipt>> getReceipts(qint64) override { return refuse<QList<Receipt>>(); }
    QCoro::Task<QString> resolveReceiptPhotoPath(Receipt) override { return refuse<QString>(); }
    QCoro::Task<QList<AttendanceEntry>> getAttendanceMonth(int, int) override
    {
        return refuse<QList<AttendanceEntry>>();
    }
    QCoro::Task<QList<AttendanceEntry>> getAttendanceForEmployeeMonth(qint64, int, int) override
    {
        return refuse<QList<AttendanceEntry>>();
    }
    QCoro::Task<> setAttendance(AttendanceEntry) override { return refuse(); }
    QCoro::Task<> clearAttendance(qint64, qint64) override { return refuse(); }
    QCoro::Task<QList<Advance>> getAdvancesMonth(int, int) override
    {
        return refuse<QList<Advance>>();
    }
    QCoro::Task<QList<Advance>> getAdvancesForEmployeeMonth(qint64, int, int) override
    {
        return refuse<QList<Advance>>();
    }
    QCoro::Task<> insertAdvance(Advance) override { return refuse(); }
    QCoro::Task<> deleteAdvance(qint64) override { return refuse(); }
    QCoro::Task<QList<TaskItem>> getTasks() override { return refuse<QList<TaskItem>>(); }
    QCoro::Task<qint64> insertTask(TaskItem) override { return refuse<qint64>(); }
    QCoro::Task<> updateTask(TaskItem) override { return refuse(); }
    QCoro::Task<> deleteTask(qint64) override { return refuse(); }
    QCoro::Task<QList<AlisFaturasi>> getAlisFaturalari() override
    {
        return refuse<QList<AlisFaturasi>>();
    }
    QCoro::Task<QList<Teklif>> getTeklifler() override { return refuse<QList<Teklif>>(); }
    QCoro::Task<QList<SiteReport>> getSiteReports() override { return refuse<QList<SiteReport>>(); }
    QCoro::Task<QString> resolveSiteReportPhotoPath(SiteReport, int) override
    {
        return refuse<QString>();
    }
    QCoro::Task<QList<OnayTalebi>> getOnayTalepleri() override
    {
        return refuse<QList<OnayTalebi>>();
    }
    // No OnayTalebi is built on the way to the error, so a record type needs no default
    // constructor to be refused.
    QCoro::Task<OnayTalebi> insertOnayTalebi(OnayTalebi) override { return refuse<OnayTalebi>(); }
    QCoro::Task<> decideOnayTalebi(qint64, OnayDurumu, std::optional<qint64>,
                                   std::optional<QString>) override
    {
        return refuse();
    }
    QCoro::Task<QList<SatinAlmaTalebi>> getSatinAlmaTalepleri() override
    {
        return refuse<QList<SatinAlmaTalebi>>();
    }
    QCoro::Task<QList<Project>> getProjects() override { return refuse<QList<Project>>(); }
    QCoro::Task<QList<StokMalzeme>> getStokMalzemeleri() override
    {
        return refuse<QList<StokMalzeme>>();
    }
    QCoro::Task<QList<ServisTalebi>> getServisTalepleri() override
    {
        return refuse<QList<ServisTalebi>>();
    }
    QCoro::Task<> updateServisTalebiDurum(qint64, ServisDurumu, std::optional<QString>) override
    {
        return refuse();
    }
    QCoro::Task<> servisParcaEkleUzaktan(qint64, qint64, double) override { return refuse(); }
    QCoro::Task<> servisFotoEkleUzaktan(qint64, QByteArray, QString) override { return refuse(); }
    // Fails like the rest and does not yield an empty optional, so "none" is never mistaken for
    // the missing setup.
    QCoro::Task<std::optional<ProjectFinancials>> getProjectFinancials(qint64) override
    {
        return refuse<std::optional<ProjectFinancials>>();
    }

private:
    // The default serves the operations without a result; the others must name their type, as it
    // can't be deduced from a call without arguments.
    template <class T = void>
    static QCoro::Task<T> refuse()
    {
        // The co_return is what makes this function a coroutine. Its promise catches the exception
        // and the task rethrows it on co_await; as an ordinary function it would throw at the
        // call, before the caller held a task.
        co_return failure<T>();
    }
    // Declared to return T only so that `co_return failure<T>()` fits each task type. For void it
    // is a void expression, which co_return accepts too. It never produces a value.
    template <class T>
    [[noreturn]] static T failure()
    {
        throwStateError();
    }
    // Not a template, so its body can stay in the source file and this header does without the
    // include for StateError.
    [[noreturn]] static void throwStateError();
};
