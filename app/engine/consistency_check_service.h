#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

enum class ConsistencyIssueSeverity { critical, warning };

// What a one-click repair writes: only the columns it repairs, by the movement's id.
struct ConsistencyFix {
    enum class Kind {
        // The movement takes the other side's amount (and, for a cash pair, its time).
        setAmount,
        // The movement whose cash entry is gone is deleted.
        deleteOrphan,
    };
    Kind kind = Kind::setAmount;
    qint64 movementId = 0;
    double amount = 0;
    std::optional<qint64> ts;
    // For deleteOrphan: the missing entry, checked again when the fix runs.
    qint64 cashEntryId = 0;

    bool operator==(const ConsistencyFix& other) const = default;
};

struct ConsistencyIssue {
    QString title;
    QString detail;
    ConsistencyIssueSeverity severity = ConsistencyIssueSeverity::warning;
    // None when the records must be looked at by hand.
    std::optional<ConsistencyFix> fix;

    bool operator==(const ConsistencyIssue& other) const = default;
};

// The linked columns of the finance and trade tables, read at one moment.
struct ConsistencyInputs {
    struct CashSide {
        double amount = 0;
        qint64 ts = 0;
    };
    struct Movement {
        qint64 id = 0;
        qint64 employeeId = 0;
        double amount = 0;
        std::optional<qint64> cashEntryId;
    };
    struct Invoice {
        QString faturaNo;
        double amount = 0;
        qint64 cariHareketId = 0;
    };
    QHash<qint64, QString> personNames;
    // Every cash entry of the table by id, whether its book is still there or not.
    QHash<qint64, CashSide> cashEntries;
    // Every movement in table order.
    QList<Movement> movements;
    // The invoices that point at a movement, latest date first.
    QList<Invoice> invoices;
};

// Finds the pairs of linked records that no longer agree: a current-account movement and the
// cash entry it is the other leg of, a purchase invoice and the supplier debt it booked. Reads
// and writes this machine's database.
class ConsistencyCheckService {
public:
    static constexpr double kTolerance = 0.001;

    // Both checks over one read, cash pairs first. On the connection's thread.
    static QList<ConsistencyIssue> runAll();
    static ConsistencyInputs read();
    // Pure.
    static QList<ConsistencyIssue> evaluate(const ConsistencyInputs& in);
    static QList<ConsistencyIssue> checkKasaCariSync(const ConsistencyInputs& in);
    static QList<ConsistencyIssue> checkAlisFaturasiCariSync(const ConsistencyInputs& in);
    // Writes the repair on the owner's connection; yields whether a row was changed.
    static bool applyFix(const ConsistencyFix& fix);

    static bool disagree(double a, double b);
    // "1234.50": two decimals, a point and no grouping; exponent form from 1e21 on, "NaN".
    static QString amountText(double amount);
};
