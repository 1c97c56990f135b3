#pragma once

#include <QList>

#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"

// One person's share of the revenue, in kuruş.
struct GelirPayi {
    qint64 id = 0;
    qint64 kurus = 0;

    bool operator==(const GelirPayi& other) const = default;
};

// The revenue of the billed service requests, in whole kuruş: each parts line rounded once,
// the sums adding the rounded lines.
struct ServisKarlilikOzet {
    qint64 iscilikGeliri = 0;
    // Gross: the unit price charged, no purchase cost taken off.
    qint64 parcaGeliri = 0;
    int servisSayisi = 0;
    // In the order each technician or customer first appears in the request list.
    QList<GelirPayi> teknisyenGeliri;
    QList<GelirPayi> musteriGeliri;

    qint64 toplamGelir() const;
    // The mean value of a counted request, halves away from zero; 0 with none.
    qint64 ortalamaServisDegeri() const;
};

class ServisKarlilikService {
public:
    // Only `tamamlandi` requests count: one finished in the field is not invoiced yet.
    static ServisKarlilikOzet evaluate(const QList<ServisTalebi>& talepler,
                                       const QList<ServisParcaKullanimi>& parcalar);
    // Largest amount first; equal amounts keep their order.
    static QList<GelirPayi> sorted(QList<GelirPayi> paylar);
};
