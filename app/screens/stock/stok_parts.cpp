#include "screens/stock/stok_parts.h"

#include <QPointer>

#include "services/barcode_label_service.h"
#include "services/ui/print_service.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace StokParts {

void printLabels(QWidget* page, const QList<StokMalzeme>& materials, int count)
{
    if (count <= 0 || !isStillShown(QPointer<QWidget>(page))) {
        return;
    }
    try {
        PrintService::layoutPdf(BarcodeLabelService::buildLabelSheet(materials, count),
                                QStringLiteral("Document"));
    } catch (...) {
        showCaughtFailure(page);
    }
}

}  // namespace StokParts
