#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "models/stok_malzeme.h"

// Barcodes of stock materials and their label sheets. A material without a code gets the
// internal one at its first label; a sheet is PDF bytes for the print dialog and is never
// saved to a file.
class BarcodeLabelService {
public:
    // One label and the sheet, in points.
    static constexpr double kLabelWidth = 170;
    static constexpr double kLabelHeight = 95;
    static constexpr double kLabelPadding = 6;
    static constexpr double kLabelGap = 8;
    static constexpr double kSheetMargin = 20;
    // The bars' drawing area before it is fitted to the label's inner width.
    static constexpr double kBarsWidth = 160;
    static constexpr double kBarsHeight = 45;

    // "ORV" and the id padded to at least six digits.
    static QString generateInternalCode(qint64 id);
    // Gives a material whose code is blank its internal code and stores it; any other material
    // comes back unchanged and nothing is written. Throws StateError for an unsaved material.
    static StokMalzeme ensureBarkod(StokMalzeme material);
    // ensureBarkod for each material, every code stored in one transaction: a failure stores
    // none of them.
    static QList<StokMalzeme> ensureBarkodlar(QList<StokMalzeme> materials);
    // Every material `count` times in a row, in the given order, three across and seven down
    // on A4 pages. Throws AppError when a code cannot be encoded or no font can be read.
    static QByteArray buildLabelSheet(const QList<StokMalzeme>& materials, int count);
    // The price line of a label, empty when the material has no sale price.
    static QString priceText(const StokMalzeme& material);
};
