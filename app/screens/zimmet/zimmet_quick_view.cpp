/*
 * Shows one worker's items as lines beneath a count of the active ones; the line model is made
 * once and refilled for each worker.
 */
#include "screens/zimmet/zimmet_quick_view.h"

#include <QLabel>

#include "operations/zimmet_operations.h"
#include "screens/zimmet/zimmet_style.h"

ZimmetQuickView::ZimmetQuickView(QWidget* parent)
    : WorkerQuickView(QStringLiteral("zimmet"), QStringLiteral("Henüz zimmet kaydı yok"),
                      QStringLiteral("zimmetQuickEmpty"), parent)
{
    summaryLine();
    m_lines = new QuickLinesModel(this);
    addLines(m_lines);
}

void ZimmetQuickView::setWorker(const Employee& worker, const QList<ZimmetKaydi>& items)
{
    showWorker(worker, !items.isEmpty());
    // Set for an empty list too, so the previous worker's count does not stay.
    summaryLine()->setText(ZimmetStyle::activeText(ZimmetOperations::activeCount(items)));
    QList<QuickLinesModel::Line> lines;
    lines.reserve(items.size());
    for (const ZimmetKaydi& item : items) {
        lines.append({ZimmetStyle::color(item.status),
                      ZimmetStyle::nameWithQuantity(item.itemName, item.quantity),
                      ZimmetDurumlari::label(item.status)});
    }
    // Replaces the whole set of rows, so an empty list clears the lines of the worker shown
    // before.
    m_lines->setRows(std::move(lines));
}
