/*
 * Prints a cash book as three total boxes and a table whose columns come from a template.
 * visibleColumns settles which columns appear; build then walks that one list for the widths, the
 * headings and the cells of each row, which keeps the three aligned. cellFor and shareFor both
 * look a column up by its key, so a new kind of column needs an entry in each. Sums run in whole
 * kuruş and turn into lira for display.
 */
#include "engine/reports/cash_report.h"

#include <QHash>

#include "engine/pdf/pdf_space.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"
#include "models/report_template.h"
#include "models/signed_kurus.h"

namespace {

// Width share for a key that shareFor does not know.
constexpr double kOtherShare = 2.0;

}  // namespace

QByteArray CashReport::build(const ReportLetterhead& letterhead, const QString& bookName,
                             const QList<CashEntry>& entries,
                             const std::optional<QList<TemplateColumn>>& columns)
{
    const QList<TemplateColumn> shown = visibleColumns(columns);
    const Totals totals = summarize(entries);

    QList<double> shares;
    QList<PdfCell> heading;
    for (const TemplateColumn& column : shown) {
        shares.append(shareFor(column.key));
        heading.append(ReportService::cell(column.label));
    }
    QList<QList<PdfCell>> rows;
    qint64 balance = 0;
    for (const CashEntry& entry : entries) {
        // The balance advances once per entry, outside the column loop, so it stays right even
        // when the balance column is hidden or stands before the amount.
        balance += signedKurus(entry);
        QList<PdfCell> cells;
        for (const TemplateColumn& column : shown) {
            cells.append(cellFor(column.key, entry, Money::lira(balance)));
        }
        rows.append(cells);
    }

    ReportService::Frame frame;
    frame.pageTitle = QStringLiteral("Kasa: ") + bookName;
    frame.pageTitleSize = 18;
    // The lambda uses the lists and totals above by reference, so they must outlive the
    // buildDocument call.
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        // Unlike the cari statement, the box keeps the sign: income of 100 and expense of 130
        // print -30 in red.
        const QColor balanceColor =
            totals.balance() >= 0 ? ReportColors::kBlue : ReportColors::kRed;
        QList<PdfBlockPtr> body{
            ReportService::boxRow({
                ReportService::moneyBox(QStringLiteral("Toplam Gelir"),
                                        ReportService::money(totals.income), ReportColors::kGreen),
                ReportService::moneyBox(QStringLiteral("Toplam Gider"),
                                        ReportService::money(totals.expense), ReportColors::kRed),
                ReportService::moneyBox(QStringLiteral("Bakiye"),
                                        ReportService::money(totals.balance()), balanceColor),
            }),
            std::make_shared<PdfSpace>(16),
        };
        // A template with every column hidden leaves no table at all.
        if (!shown.isEmpty()) {
            body.append(ReportService::table(shares, heading, rows));
        }
        return body;
    });
}

// Adding in kuruş keeps fractions from drifting: 0.10 and 0.20 add up as 10 + 20 = 30, which is
// then turned back into lira.
CashReport::Totals CashReport::summarize(const QList<CashEntry>& entries)
{
    qint64 income = 0;
    qint64 expense = 0;
    for (const CashEntry& entry : entries) {
        (entry.isIncome ? income : expense) += Money::kurus(entry.amount);
    }
    return {Money::lira(income), Money::lira(expense)};
}

// Only an unset optional falls back to the defaults. A list that is present but empty, or has
// every column hidden, gives an empty result, and build then omits the table.
QList<TemplateColumn> CashReport::visibleColumns(
    const std::optional<QList<TemplateColumn>>& columns)
{
    QList<TemplateColumn> shown;
    for (const TemplateColumn& column : columns.value_or(ReportTemplate::defaultKasaColumns())) {
        if (column.visible) {
            shown.append(column);
        }
    }
    return shown;
}

// The sign and colour of type and amount come from isIncome, not from the sign of the stored
// amount.
PdfCell CashReport::cellFor(const QString& key, const CashEntry& entry, double balance)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.ts);
    const QColor direction = entry.isIncome ? ReportColors::kGreen : ReportColors::kRed;
    if (key == QLatin1String("date")) {
        return ReportService::cell(ReportService::dateText(time));
    }
    if (key == QLatin1String("time")) {
        return ReportService::cell(ReportService::timeText(time));
    }
    if (key == QLatin1String("type")) {
        return ReportService::cell(
            entry.isIncome ? QStringLiteral("Gelir") : QStringLiteral("Gider"), false, direction);
    }
    if (key == QLatin1String("note")) {
        return ReportService::cell(entry.note);
    }
    if (key == QLatin1String("amount")) {
        const QString sign = entry.isIncome ? QStringLiteral("+") : QStringLiteral("-");
        return ReportService::cell(sign + ReportService::money(entry.amount), false, direction);
    }
    if (key == QLatin1String("balance")) {
        return ReportService::cell(ReportService::money(balance));
    }
    // An unknown key still yields a cell, so the row keeps as many cells as there are headings and
    // later columns do not shift.
    return ReportService::cell(QString());
}

// Shares are relative, so hiding columns widens the others: with all six keys the date gets 2.0 of
// 12.6, with only date and amount it gets 2.0 of 4.2.
double CashReport::shareFor(const QString& key)
{
    static const QHash<QString, double> shares{
        {QStringLiteral("date"), 2.0},   {QStringLiteral("time"), 1.4},
        {QStringLiteral("type"), 1.6},   {QStringLiteral("note"), 3.2},
        {QStringLiteral("amount"), 2.2}, {QStringLiteral("balance"), 2.2},
    };
    return shares.value(key, kOtherShare);
}
