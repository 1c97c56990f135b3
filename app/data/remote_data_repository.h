#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

#include "data/data_repository.h"
#include "data/remote_http.h"
#include "db/document_queries.h"
#include "models/due_document.h"
#include "utils/moved_on_error.h"

// The client of the office machine's server: each operation is one HTTP/JSON request to
// `baseUrl` + its path, answered within 15 seconds. Only status 200 is success; any other
// status fails with the operation's own text and the status, e.g. "Kişi eklenemedi (500)".
// Also holds the logged-in user, whom the screens adapt to.
class RemoteDataRepository : public DataRepository,
                             public std::enable_shared_from_this<RemoteDataRepository> {
public:
    // The values of a login; all none before one.
    struct Identity {
        std::optional<QString> token;
        std::optional<QString> role;
        std::optional<QString> username;
        std::optional<QString> department;
        std::optional<qint64> employeeId;
    };

    static constexpr std::chrono::milliseconds kRequestLimit{15000};
    static constexpr std::chrono::milliseconds kHealthLimit{4000};
    static inline const QString kLoginRefused = QStringLiteral("Kullanıcı adı veya PIN hatalı");
    static inline const QString kSessionEnded =
        QStringLiteral("Oturum sona ermiş — Ağ Ayarları'ndan tekrar giriş yap (401)");

    // `baseUrl` has scheme, host and port; paths are appended to it unchanged. The identity
    // comes from the stored login, or stays empty until login().
    explicit RemoteDataRepository(QString baseUrl, Identity identity = {});

    const QString& baseUrl() const { return m_baseUrl; }
    const Identity& identity() const { return m_identity; }

    bool isRemote() const override { return true; }
    std::optional<QString> role() const override { return m_identity.role; }
    std::optional<QString> department() const override { return m_identity.department; }
    std::optional<qint64> employeeId() const override { return m_identity.employeeId; }

    // True only when GET /health answers 200 within 4 seconds; never fails.
    QCoro::Task<bool> checkHealth();
    // Stores the identity of the answer; any refusal fails with kLoginRefused.
    QCoro::Task<> login(QString username, QString pin);

    QCoro::Task<QList<Employee>> getEmployees() override;
    QCoro::Task<Employee> insertEmployee(Employee employee) override;
    QCoro::Task<> updateEmployee(Employee employee) override;
    QCoro::Task<> deleteEmployee(qint64 id) override;
    QCoro::Task<QList<DocumentRecord>> getAllDocuments() override;
    QCoro::Task<QList<DocumentRecord>> getDocumentsForEmployee(qint64 employeeId) override;
    QCoro::Task<QList<DocumentRecord>> getUnassigned() override;
    QCoro::Task<QMap<QString, int>> typeCounts() override;
    QCoro::Task<QMap<std::optional<qint64>, int>> documentCounts() override;
    QCoro::Task<QString> resolveOpenablePath(DocumentRecord document) override;

    // The office's narrow reads of its archive, read there as this machine reads its own
    // (DocumentQueries), of the documents this account may read. Each is none when the office
    // machine answers 404: a version that does not know it, whose whole rows are read instead.
    //
    // The documents with an expiry before `limitMs`, in the archive's order.
    QCoro::Task<std::optional<QList<DueDocument>>> dueDocuments(qint64 limitMs);
    struct ArchiveOverview {
        int archiveSize = 0;
        // (expired before now, expiring from then until before the soon end)
        std::pair<int, int> expiryCounts;
        // The documents with an expiry before the asked moment, in the archive's order.
        QList<DueDocument> dueBefore;
        // Each person's latest expiry of each of the asked types.
        QList<DocumentQueries::ComplianceFact> facts;
    };
    // What the dashboard shows of the archive, in one request.
    QCoro::Task<std::optional<ArchiveOverview>> archiveOverview(qint64 nowMs, qint64 soonEndMs,
                                                                qint64 dueBeforeMs,
                                                                QStringList types);
    struct Glance {
        // One fact per document.
        QList<DocumentQueries::ComplianceFact> facts;
        // The documents with an expiry before the asked moment, in the archive's order; none
        // asked without one.
        QList<DueDocument> dueBefore;
    };
    // The archive at a glance, the due documents only when `dueBeforeMs` is given.
    QCoro::Task<std::optional<Glance>> archiveGlance(std::optional<qint64> dueBeforeMs);
    QCoro::Task<QList<CashBook>> getCashBooks() override;
    QCoro::Task<qint64> insertCashBook(CashBook book) override;
    QCoro::Task<> updateCashBook(CashBook book) override;
    QCoro::Task<> deleteCashBook(qint64 bookId) override;
    QCoro::Task<QMap<qint64, double>> cashBookBalances() override;
    QCoro::Task<QList<CashEntry>> getCashEntries(qint64 bookId) override;
    QCoro::Task<qint64> insertCash(CashEntry entry) override;
    QCoro::Task<> updateCash(CashEntry entry) override;
    QCoro::Task<> deleteCash(qint64 entryId) override;
    QCoro::Task<QList<Receipt>> getReceipts(qint64 bookId) override;
    QCoro::Task<QString> resolveReceiptPhotoPath(Receipt receipt) override;
    QCoro::Task<QList<AttendanceEntry>> getAttendanceMonth(int year, int month) override;
    QCoro::Task<QList<AttendanceEntry>> getAttendanceForEmployeeMonth(qint64 employeeId, int year,
                                                                      int month) override;
    QCoro::Task<> setAttendance(AttendanceEntry entry) override;
    QCoro::Task<> clearAttendance(qint64 employeeId, qint64 ymd) override;
    QCoro::Task<QList<Advance>> getAdvancesMonth(int year, int month) override;
    QCoro::Task<QList<Advance>> getAdvancesForEmployeeMonth(qint64 employeeId, int year,
                                                            int month) override;
    QCoro::Task<> insertAdvance(Advance advance) override;
    QCoro::Task<> deleteAdvance(qint64 id) override;
    QCoro::Task<QList<TaskItem>> getTasks() override;
    QCoro::Task<qint64> insertTask(TaskItem task) override;
    QCoro::Task<> updateTask(TaskItem task) override;
    QCoro::Task<> deleteTask(qint64 id) override;
    QCoro::Task<QList<SiteReport>> getSiteReports() override;
    QCoro::Task<QString> resolveSiteReportPhotoPath(SiteReport report, int index) override;
    QCoro::Task<QList<OnayTalebi>> getOnayTalepleri() override;
    QCoro::Task<OnayTalebi> insertOnayTalebi(OnayTalebi talep) override;
    QCoro::Task<> decideOnayTalebi(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                                   std::optional<QString> redNotu) override;
    QCoro::Task<QList<AlisFaturasi>> getAlisFaturalari() override;
    QCoro::Task<QList<SatinAlmaTalebi>> getSatinAlmaTalepleri() override;
    QCoro::Task<QList<Teklif>> getTeklifler() override;
    QCoro::Task<QList<Project>> getProjects() override;
    QCoro::Task<QList<StokMalzeme>> getStokMalzemeleri() override;
    QCoro::Task<QList<ServisTalebi>> getServisTalepleri() override;
    QCoro::Task<> updateServisTalebiDurum(qint64 id, ServisDurumu durum,
                                          std::optional<QString> note) override;
    QCoro::Task<> servisParcaEkleUzaktan(qint64 id, qint64 malzemeId, double miktar) override;
    QCoro::Task<> servisFotoEkleUzaktan(qint64 id, QByteArray bytes, QString extension) override;
    QCoro::Task<std::optional<ProjectFinancials>> getProjectFinancials(qint64 projectId) override;

    // Test seam: shorter limits for a server that never answers.
    void setTimeLimitsForTesting(std::chrono::milliseconds request,
                                 std::chrono::milliseconds health);

private:
    // The failure text of an operation, and the whole text it gives instead for one status.
    struct Refusal {
        QString text;
        int status = 0;
        QString instead;
        // A write of the one record its path names: a 404 says the record is gone, a 409 that
        // it moved on.
        bool namesRecord = false;
        // The office's 400 texts that say the record moved on since it was read there.
        QStringList movedOn;
        // What a 409 of this write says, when it is more than MovedOnError's own sentence.
        QString movedOnText = MovedOnError::kText;

        static Refusal ofRecord(QString text, int status = 0, QString instead = {})
        {
            return {std::move(text), status, std::move(instead), true, {}};
        }
    };

    // This form stays alive until the running operation that holds the result is done, even
    // when the current form is replaced meanwhile.
    std::shared_ptr<RemoteDataRepository> keepAlive() { return weak_from_this().lock(); }
    QUrl address(const QString& path) const;
    RemoteHttp::Headers headers() const;
    // One request with the token and a JSON body (none when empty); any status.
    QCoro::Task<RemoteHttp::Reply> exchange(QByteArray method, QString path, QByteArray body = {});
    // One request whose reply must be 200; yields the reply's body. A record the write names
    // that the office no longer has fails with RecordGoneError, and one that moved on there (409,
    // or a 400 of `refusal.movedOn`) with MovedOnError, as they would on this machine.
    QCoro::Task<QByteArray> call(QByteArray method, QString path, Refusal refusal,
                                 QByteArray body = {});
    // The same, but none for 404: the path of a read the office machine does not know yet.
    QCoro::Task<std::optional<QByteArray>> callIfKnown(QByteArray method, QString path,
                                                       Refusal refusal);
    // The cached file of that name, fetched from `path` when it is not there yet.
    QCoro::Task<QString> cached(QString name, QString path, Refusal refusal);
    // POST of a technician's change to /servis-talepleri/<id>/<change>.
    QCoro::Task<> servisChange(qint64 id, const char* change, QString failure, QJsonObject body);

    QString m_baseUrl;
    Identity m_identity;
    RemoteHttp m_http;
    std::chrono::milliseconds m_requestLimit = kRequestLimit;
    std::chrono::milliseconds m_healthLimit = kHealthLimit;
};
