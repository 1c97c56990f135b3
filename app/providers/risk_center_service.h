#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include <QCoroTask>

#include "engine/compliance_engine.h"
#include "models/cek_senet.h"
#include "models/employee.h"
#include "models/leave_record.h"
#include "models/performance_review.h"
#include "models/project.h"
#include "models/satin_alma_talebi.h"
#include "models/sozlesme.h"
#include "models/stok_malzeme.h"
#include "models/taseron_calisani.h"
#include "models/vehicle.h"
#include "models/zimmet_kaydi.h"
#include "services/netted_debt.h"

class AppState;

// In this order the screen shows its sections.
enum class RiskCategory {
    belge,
    cari,
    ceksenet,
    arac,
    stok,
    zimmet,
    izin,
    performans,
    sozlesme,
    taseron,
    satinalma,
    proje,
};
inline constexpr int kRiskCategoryCount = 12;

// In this order items are sorted, as the briefing sorts its own.
enum class RiskSeverity { critical, warning };

// The record a line opens; none when its person is not in the person list.
using RiskSource = std::variant<std::monostate, Employee, CekSenet, Vehicle, StokMalzeme, Sozlesme,
                                SatinAlmaTalebi, Project>;

struct RiskItem {
    RiskCategory category = RiskCategory::belge;
    // Whose record it is.
    QString title;
    // What is wrong.
    QString reason;
    RiskSeverity severity = RiskSeverity::warning;
    RiskSource source;
};

// What the rules look at, read at one moment.
struct RiskInputs {
    QList<Project> activeProjects;
    // One fact per document outside the trash, or per person and type with the latest expiry;
    // the types not tracked may be left out.
    QList<ComplianceEngine::DocumentFacts> documents;
    QList<ZimmetKaydi> assignments;
    QList<CekSenet> cheques;
    QList<Employee> persons;
    QHash<qint64, QList<LeaveRecord>> leaveByPerson;
    // The materials may be only those below their critical level, each with its balance.
    QList<StokMalzeme> materials;
    QList<NettedDebt> overdueDebts;
    QHash<qint64, QList<PerformanceReview>> reviewsByPerson;
    QList<SatinAlmaTalebi> purchaseRequests;
    QHash<qint64, qint64> latestPaymentByProject;
    QHash<qint64, qint64> latestReportByProject;
    QList<Sozlesme> contracts;
    QMap<qint64, double> stockBalances;
    QList<TaseronCalisani> crewMembers;
    QList<Vehicle> vehicles;
};

// Every record of the firm that needs attention now, in one list. The documents and persons
// come from the app state (the office's on a client), the rest from this machine's database.
class RiskCenterService {
public:
    static constexpr qint64 kSoonMs = 2592000000;         // 30 days
    static constexpr qint64 kSiteWorkMs = 1209600000;     // 14 days
    static constexpr qint64 kPaymentMs = 2592000000;      // 30 days
    static constexpr qint64 kPurchaseWaitMs = 604800000;  // 7 days
    static constexpr int kLowScore = 2;

    // The families a caller leaves out; their inputs are not even read. On a client what would
    // join this machine's rows to the office's person and project ids stays out.
    using Scope = QSet<RiskCategory>;

    // What a load takes on the window's side before it reads: the persons, the tracked
    // document types and the moment; on a client the office's documents too.
    struct Request {
        QList<Employee> persons;
        // The office's on a client; read on the reader otherwise.
        std::optional<QList<ComplianceEngine::DocumentFacts>> documents;
        QStringList tracked;
        QDateTime now;
        Scope skip;
    };

    // Reads everything and runs the rules on the database reader; the window gets the
    // finished list. Failures pass on.
    static QCoro::Task<QList<RiskItem>> load(AppState& state, Scope skip);
    // Taken before the first wait, so that a closed screen's load never reaches into the state.
    static QCoro::Task<Request> request(AppState& state, Scope skip);
    // The database reads alone, on the connection's thread.
    static RiskInputs read(Request request);
    // The rules in the order of their families, critical items first and each severity in
    // family order, at `now` over the `tracked` document types. Pure.
    static QList<RiskItem> evaluate(const RiskInputs& in, const QStringList& tracked,
                                    const QDateTime& now);
    // The same at the clock's now over the catalogue's tracked types.
    static QList<RiskItem> evaluate(const RiskInputs& in);

    static QString categoryLabel(RiskCategory category);
    static QString categoryIcon(RiskCategory category);
};
