/*
 * Gives stock materials a barcode where they lack one and renders label sheets as PDF bytes. Codes
 * are made from the material's id, so a material must be stored before it can get one. Building a
 * sheet assigns no codes itself, so materials that may lack one need to go through ensureBarkodlar
 * first.
 */
#include "services/barcode_label_service.h"

#include <memory>

#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "engine/pdf/pdf_document.h"
#include "engine/pdf/pdf_wrap.h"
#include "engine/report_fonts.h"
#include "services/barcode_label_block.h"
#include "utils/app_error.h"
#include "utils/turkish_format.h"

QString BarcodeLabelService::generateInternalCode(qint64 id)
{
    return StokMalzeme::internalBarcode(id);
}

StokMalzeme BarcodeLabelService::ensureBarkod(StokMalzeme material)
{
    if (!material.id) {
        throw StateError(QStringLiteral("Kaydedilmemiş malzemeye barkod verilemez."));
    }
    if (!material.barkod.trimmed().isEmpty()) {
        return material;
    }
    material.barkod = generateInternalCode(*material.id);
    DatabaseHelper::instance().stock().updateStokMalzeme(material);
    return material;
}

QList<StokMalzeme> BarcodeLabelService::ensureBarkodlar(QList<StokMalzeme> materials)
{
    DatabaseHelper& helper = DatabaseHelper::instance();
    // Announced once, after the commit.
    const DataChangeHub::Scope scope(helper.changes());
    // Declared after the scope and so destroyed before it: the transaction has ended, by commit or
    // by an exception, when the scope closes.
    SqlTransaction transaction(helper.database());
    for (StokMalzeme& material : materials) {
        material = ensureBarkod(material);
    }
    transaction.commit();
    return materials;
}

QString BarcodeLabelService::priceText(const StokMalzeme& material)
{
    // A zero or negative price gives an empty text, which makes the label leave out its price row.
    return material.salePrice > 0 ? TurkishFormat::formatMoney(material.salePrice) : QString();
}

QByteArray BarcodeLabelService::buildLabelSheet(const QList<StokMalzeme>& materials, int count)
{
    QList<PdfBlockPtr> labels;
    for (const StokMalzeme& material : materials) {
        // One block per material: its code is encoded once and drawn `count` times.
        const auto label = std::make_shared<BarcodeLabelBlock>(material.name, material.barkod,
                                                               priceText(material));
        for (int i = 0; i < count; ++i) {
            labels.append(label);
        }
    }
    const ReportFonts fonts;
    PdfDocument document;
    document.setMargin(kSheetMargin);
    // Three labels and two gaps take 3 * 170 + 2 * 8 = 526 points of the roughly 555 between the
    // margins of an A4 page; a fourth would need 704.
    document.setBody({std::make_shared<PdfWrap>(labels, kLabelGap, kLabelGap)});
    return document.render(fonts.faces());
}
