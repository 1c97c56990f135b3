#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "models/servis_talebi.h"

// One technician's record over the billed requests that carry a completion time.
struct TeknisyenPerformansOzet {
    int tamamlanan = 0;
    // Completed within the response target of the request's priority.
    int zamaninda = 0;
    // Followed on the same equipment by a new request within 30 days.
    int tekrarAriza = 0;
    // Creation to completion, summed.
    qint64 toplamSureMs = 0;

    // Whole seconds, truncated; 0 with nothing counted.
    qint64 ortalamaSureSaniye() const;
    // Nearest whole percent of `tamamlanan`, halves up.
    int zamanindaYuzde() const;
    int tekrarArizaYuzde() const;
    // "%67 zamanında · %33 tekrar arıza · ~26s 5dk ortalama".
    QString satir() const;

    bool operator==(const TeknisyenPerformansOzet& other) const = default;
};

class TeknisyenPerformansService {
public:
    static constexpr qint64 kTekrarPencereMs = 30LL * 24 * 3600 * 1000;

    // Technician id → record; only technicians with a counted request appear.
    static QHash<qint64, TeknisyenPerformansOzet> evaluate(const QList<ServisTalebi>& talepler);
    // The duration in the response-time label's words: "45dk", "26s 5dk".
    static QString sureEtiketi(qint64 seconds);
};
