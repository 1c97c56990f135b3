#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/checklist_item.h"
#include "models/satis.h"
#include "models/servis_parca_kullanimi.h"

// The pure rules of a service completion: its total and the check before it is saved; and of
// a request's checklist filled from a template.
namespace ServisService {

// The labour fee plus quantity × unit price over the parts.
double computeTotal(const QList<ServisParcaKullanimi>& parts, double iscilikUcreti);

// None when the completion may be saved, else the message to show; the first failing test
// wins: labour, then each part (quantity before price), then the total, then the cash book.
std::optional<QString> validateCompletion(std::optional<qint64> cashBookId,
                                          SatisOdemeTuru odemeTuru,
                                          const QList<ServisParcaKullanimi>& parts,
                                          double iscilikUcreti);

// `checklist` with each of a template's `items` it did not hold before, open, at its end; an item
// the checklist already names is not added again, whether done or not.
QList<ChecklistItem> withTemplateItems(QList<ChecklistItem> checklist, const QStringList& items);

}  // namespace ServisService
