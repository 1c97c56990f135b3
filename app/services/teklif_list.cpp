/*
 * Supplies a list of quotes with its sort order, status colours and labels, fallback names and CSV
 * export. A status index is clamped before each lookup, so one outside the three states still gets
 * a colour and a label. The export turns each quote into a row of four texts and hands the rows
 * and headers to ExportService.
 */
#include "services/teklif_list.h"

#include "services/export_service.h"
#include "utils/turkish_format.h"

namespace {

// Negative values give 0 and values above 2 give 2, which keeps the colour array access in range.
int clampedStatus(int index)
{
    return index >= 2 ? 2 : index == 1 ? 1 : 0;
}

}  // namespace

QStringList TeklifList::sortLabels()
{
    return {QStringLiteral("Tarihe göre (varsayılan)"), QStringLiteral("Tutara göre (çoktan aza)"),
            QStringLiteral("Son eklenen")};
}

// Larger amounts and later times come first. The comparison is strict, so of two equal quotes
// neither is before the other, as sorting requires. An unknown sort value falls back to the date.
bool TeklifList::before(const Teklif& a, const Teklif& b, int sort)
{
    switch (sort) {
    case byAmount:
        return a.amount > b.amount;
    case byCreated:
        return a.createdAt > b.createdAt;
    default:
        return a.date > b.date;
    }
}

QColor TeklifList::statusColor(int index)
{
    static const QColor colors[] = {QColor(0xFF, 0x8F, 0x00), QColor(0x38, 0x8E, 0x3C),
                                    QColor(0xF4, 0x43, 0x36)};
    return colors[clampedStatus(index)];
}

QString TeklifList::statusLabel(int index)
{
    return teklifDurumuLabel(static_cast<TeklifDurumu>(clampedStatus(index)));
}

QString TeklifList::pdfCustomer(const std::optional<Employee>& customer)
{
    return customer ? customer->fullName : QStringLiteral("Müşteri");
}

QString TeklifList::proposedProjectName(const std::optional<Employee>& customer)
{
    return customer ? customer->fullName + QStringLiteral(" Projesi") : QString();
}

QList<QStringList> TeklifList::csvRows(const QList<Teklif>& quotes,
                                       const std::function<QString(qint64)>& nameOf)
{
    QList<QStringList> rows;
    rows.reserve(quotes.size());
    for (const Teklif& quote : quotes) {
        // The cells must keep the order of csvHeaders(): customer, amount, date, status.
        rows.append({nameOf(quote.customerId), ExportService::twoDecimals(quote.amount),
                     TurkishFormat::formatDateMs(quote.date),
                     statusLabel(static_cast<int>(quote.status))});
    }
    return rows;
}

const QStringList& TeklifList::csvHeaders()
{
    static const QStringList headers{QStringLiteral("Müşteri"), QStringLiteral("Tutar"),
                                     QStringLiteral("Tarih"), QStringLiteral("Durum")};
    return headers;
}

QString TeklifList::exportCsv(const QList<Teklif>& quotes, const QHash<qint64, QString>& names)
{
    // A customer id missing from the names gives an empty cell; the row stays.
    return ExportService::buildGenericCsv(
        kCsvName, csvHeaders(), csvRows(quotes, [&names](qint64 id) { return names.value(id); }));
}
