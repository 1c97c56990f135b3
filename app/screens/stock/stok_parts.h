#pragma once

#include <QList>

#include <QCoroTask>

#include "models/stok_malzeme.h"
#include "widgets/record_tile_delegate.h"

class QWidget;

// What the material list and a material's page do alike.
namespace StokParts {

// Lays out `count` barcode labels of each of `materials` under the spinner, then opens the print
// dialog with them while `page` is shown; a failure shows on it.
QCoro::Task<> printLabels(QWidget* page, QList<StokMalzeme> materials, int count);

// A stock card: the title from a fixed top, the larger selection box and, when `warning`, the
// red warning mark at the end.
RecordTile tile(const QString& icon, const QColor& color, const QString& title,
                const QString& subtitle, bool warning = false);

}  // namespace StokParts
