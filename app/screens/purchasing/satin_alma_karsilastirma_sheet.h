#pragma once

#include <QList>
#include <QStringList>

#include "engine/satin_alma_karsilastirma_service.h"
#include "models/stok_malzeme.h"
#include "widgets/cut_corner_dialog.h"

class AppState;

// "Fiyat Karşılaştırma": per compared material its name, then one line per supplier with the
// latest and the average price ("Son: ₺90,00 · Ort: ₺92,50 (2)"), cheapest latest first.
class SatinAlmaKarsilastirmaSheet : public CutCornerDialog {
    Q_OBJECT
public:
    SatinAlmaKarsilastirmaSheet(const QList<MalzemeFiyatlari>& table,
                                const QList<StokMalzeme>& materials, const AppState& state,
                                QWidget* parent = nullptr);

    // The lines as shown: a material's name, then "supplier|prices" per supplier.
    const QStringList& lines() const { return m_lines; }

    static QString pricesText(const TedarikciFiyat& price);

private:
    QStringList m_lines;
};
