/*
 * Turns materials into a printed sheet of barcode labels and builds the description of a stock
 * card. The printing returns early when the count is not positive, the page is no longer shown or
 * no sheet comes back.
 */
#include "screens/stock/stok_parts.h"

#include <QPointer>

#include "operations/stock_operations.h"
#include "services/ui/print_service.h"
#include "theme/app_theme.h"
#include "widgets/progress_work.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace StokParts {

QCoro::Task<> printLabels(QWidget* page, QList<StokMalzeme> materials, int count)
{
    // Tracks the page across the await below: if it is destroyed while the sheet is laid out, this
    // becomes null instead of dangling.
    const QPointer<QWidget> self(page);
    if (count <= 0 || !isStillShown(self)) {
        co_return;
    }
    // A sheet of many labels takes a while: the spinner, as every other document has.
    const std::optional<QByteArray> sheet = co_await awaitWithProgress(
        self, QString(), QString(), StockOperations::labelSheet(std::move(materials), count));
    if (!sheet) {
        co_return;
    }
    // An exception from printing ends here as a message on the page rather than travelling on to
    // the awaiting caller.
    try {
        PrintService::layoutPdf(*sheet, QStringLiteral("Document"));
    } catch (...) {
        showCaughtFailure(self);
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
