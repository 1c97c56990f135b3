#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "engine/pdf/pdf_table.h"
#include "engine/report_letterhead.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"

// "Servis Formu": one service request with its checklist, parts, labour, grand total, photos
// and the customer's signature.
class ServisFormuReport {
public:
    static constexpr double kPhotoTile = 150;
    static constexpr double kSignatureWidth = 220;
    static constexpr double kSignatureHeight = 110;

    // `photoFiles` and `signatureFile` are local copies of the request's photos and signature
    // (on a client fetched through the download cache); the request's own paths are never
    // opened. Unreadable files are left out; without a signature "İmza alınmadı." prints.
    static QByteArray build(const ReportLetterhead& letterhead, const QString& device,
                            const QHash<qint64, StokMalzeme>& materials, const QString& customer,
                            const QList<ServisParcaKullanimi>& parts, const ServisTalebi& request,
                            const std::optional<QString>& technician, const QStringList& photoFiles,
                            const QString& signatureFile);

    // A row of the parts table; a material no longer in stock prints as "Malzeme".
    static QList<PdfCell> rowFor(const ServisParcaKullanimi& part,
                                 const QHash<qint64, StokMalzeme>& materials);
    // The quantity with at least one decimal after a point: "3.0", "1.5".
    static QString quantityText(double miktar);
};
