#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/cek_senet.h"
#include "models/employee.h"

// What the cheque and promissory-note list shows, filters, sorts and exports, apart from its
// screen.
class CekSenetList {
public:
    // The filter chips' keys, in their order: "tumu", "alinan", "verilen", "portfoyde".
    static const QStringList& filterKeys();
    static QString filterLabel(const QString& key);
    static bool accepts(const CekSenet& paper, const QString& filterKey);

    enum Sort { byDue, byAmount };
    // "Vadeye göre (varsayılan)", "Tutara göre (çoktan aza)".
    static QStringList sortLabels();
    // Whether `a` comes before `b`: by due, papers in the portfolio before every other, each
    // group earliest due first; by amount, largest first. Ties go by id.
    static bool before(const CekSenet& a, const CekSenet& b, int sort);

    // How urgent a paper's subtitle looks at `now`.
    enum class Tone { plain, soon, overdue };
    static constexpr qint64 kSoonMs = 7LL * 24 * 60 * 60 * 1000;
    // Overdue while in the portfolio past its due; soon while in the portfolio and due within
    // seven days; plain otherwise.
    static Tone tone(const CekSenet& paper, const QDateTime& now);
    // Red for overdue, amber for soon, none (the theme's) for plain.
    static std::optional<QColor> toneColor(Tone tone);

    // "Çek · ₺1.250,00  ·  Vade: 5 Mart 2026".
    static QString subtitle(const CekSenet& paper);

    // The persons a paper of `yon` may name: customers for a received one, suppliers for an
    // issued one, by full name in the Turkish alphabet's order.
    static QList<Employee> peopleFor(const QList<Employee>& persons, CekSenetYon yon);

    // One row a paper, in the order given: person (empty when unknown), direction, kind,
    // amount, due "dd.MM.yyyy", status.
    static QList<QStringList> csvRows(const QList<CekSenet>& papers,
                                      const QHash<qint64, QString>& names);
    // The CSV's base name and its header "Kişi;Yön;Tür;Tutar;Vade;Durum".
    static inline const QString kCsvName = QStringLiteral("Orvanta_CekSenet");
    static const QStringList& csvHeaders();
    // "Orvanta_CekSenet_<ms>.csv" of those rows; its path.
    static QString exportCsv(const QList<CekSenet>& papers, const QHash<qint64, QString>& names);
};
