#pragma once

#include <QList>

#include "models/stok_malzeme.h"

class QWidget;

// What the material list and a material's page do alike.
namespace StokParts {

// Lays out `count` barcode labels of each of `materials` for printing while `page` is shown; a
// failure shows on it.
void printLabels(QWidget* page, const QList<StokMalzeme>& materials, int count);

}  // namespace StokParts
