#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "engine/match_result.h"
#include "models/cari_hareket.h"
#include "models/employee.h"
#include "services/sheet_cell.h"
#include "services/ubl_invoice_data.h"

// The column of each meaning of a current-account table, 0-based; none when no header
// names it. The import screen lets the user change every one.
struct CariColumnGuess {
    std::optional<int> nameCol;
    std::optional<int> amountCol;
    std::optional<int> typeCol;
    std::optional<int> dateCol;
    std::optional<int> dueDateCol;
    std::optional<int> noteCol;

    bool operator==(const CariColumnGuess& other) const = default;
};

// One movement read from a file, waiting for the user's review.
struct ParsedCariRow {
    static constexpr qint64 kSkip = -1;
    static constexpr qint64 kCreate = 0;

    // Trimmed, never empty.
    QString name;
    // Never negative when read from a table.
    double amount = 0;
    CariHareketTuru tur = CariHareketTuru::borc;
    // None is stored as the time of the import.
    std::optional<QDateTime> date;
    std::optional<QDateTime> dueDate;
    QString note;
    // The best stored person, when it scores at least NameMatcher::kAcceptThreshold.
    std::optional<MatchResult> match;
    // kSkip, kCreate, or the id of the stored person that takes the movement.
    qint64 targetId = kCreate;
    // The role of the person this row creates: "musteri" or "tedarikci".
    QString newRole = QStringLiteral("musteri");
};

// Turns what another accounting program exported (a table of accounts or movements, or one
// e-invoice) into movements for review, each matched by name to a stored person. Writes
// nothing; stateless.
class CariImportService {
public:
    // The first header (by position) that contains a meaning's first keyword found, in folded
    // form; one column may serve several meanings.
    static CariColumnGuess guessColumns(const QStringList& header);
    static CariColumnGuess guessColumns(const SheetRow& header);
    // Row 0 is the header. No rows without a name and an amount column; a row with an empty
    // name is left out. An amount cell reads as SheetCell::amount reads it ("1.250" is 1250, a
    // number cell stays its number); one that holds no amount is 0.
    static QList<ParsedCariRow> parseTable(const SheetTable& rows, const CariColumnGuess& guess,
                                           const QList<Employee>& persons);
    // Always a debt of the amount as written, noted "Fatura no: <number>".
    static ParsedCariRow fromInvoice(const UblInvoiceData& invoice, const QList<Employee>& persons);

    // Local midnight of the day a cell shows, read as the person import reads it
    // (ExcelImportService::parseDate): "dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd" or
    // "dd-MM-yyyy", maybe with a time of day (day and month of one or two digits, the day
    // existing), else of the whole days of a spreadsheet serial; none otherwise.
    static std::optional<QDateTime> parseDate(const QString& text);

    static const QStringList& nameKeywords();
    static const QStringList& amountKeywords();
    static const QStringList& typeKeywords();
    static const QStringList& dateKeywords();
    static const QStringList& dueDateKeywords();
    static const QStringList& noteKeywords();
};
