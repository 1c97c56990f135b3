#include "screens/stock/stok_parts.h"

#include <QPointer>

#include "services/barcode_label_service.h"
#include "services/ui/print_service.h"
#include "theme/app_theme.h"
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

RecordTile tile(const QString& icon, const QColor& color, const QString& title,
                const QString& subtitle, bool warning)
{
    return {.icon = icon,
            .color = color,
            .title = title,
            .subtitle = subtitle,
            .mark = warning ? QStringLiteral("warning") : QString(),
            .markColor = AppTheme::current().scheme.error,
            .largeBox = true,
            .markSize = 22,
            .markGap = 8,
            .textTop = 12};
}

}  // namespace StokParts
