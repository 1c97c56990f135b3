#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "models/employee.h"
#include "models/teklif.h"

// What the quote list shows, sorts and exports, apart from its screen.
class TeklifList {
public:
    enum Sort { byDate, byAmount, byCreated };

    // "Tarihe göre (varsayılan)", "Tutara göre (çoktan aza)", "Son eklenen".
    static QStringList sortLabels();
    // Whether `a` comes before `b` under the sort option `sort`: newest quote date, largest
    // amount, or last made first.
    static bool before(const Teklif& a, const Teklif& b, int sort);
    // The colour of the first, second and third value of a three-valued status; an index of 2
    // or more counts as the third, any other as the first.
    static QColor statusColor(int index);
    static QString statusLabel(int index);

    // The name the PDF prints, "Müşteri" without a person.
    static QString pdfCustomer(const std::optional<Employee>& customer);
    // The project name offered at conversion, empty without a person.
    static QString proposedProjectName(const std::optional<Employee>& customer);

    // One row a quote in the order given: customer (`nameOf` its id, empty when unknown), the
    // amount in kuruş as the CSV writes numbers (1234.5 → "1234,50"), date "dd.MM.yyyy", status.
    static QList<QStringList> csvRows(const QList<Teklif>& quotes,
                                      const std::function<QString(qint64)>& nameOf);
    // The CSV's base name and its header "Müşteri;Tutar;Tarih;Durum".
    static inline const QString kCsvName = QStringLiteral("Orvanta_Teklifler");
    static const QStringList& csvHeaders();
    // "Orvanta_Teklifler_<ms>.csv" of those rows; its path.
    static QString exportCsv(const QList<Teklif>& quotes, const QHash<qint64, QString>& names);
};

// The status colour of any three-valued status enumeration, by its index.
template <typename Status>
QColor teklifDurumuColor(Status status)
{
    return TeklifList::statusColor(static_cast<int>(status));
}
