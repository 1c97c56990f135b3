/*
 * Computes and checks the total of a service completion, and merges template items into a
 * checklist. The functions keep no state; validateCompletion judges the same total that
 * computeTotal gives its other callers.
 */
#include "engine/servis_service.h"

#include <QSet>

namespace ServisService {

double computeTotal(const QList<ServisParcaKullanimi>& parts, double iscilikUcreti)
{
    return ServisParcaKullanimi::completionTotal(parts, iscilikUcreti);
}

std::optional<QString> validateCompletion(std::optional<qint64> cashBookId,
                                          SatisOdemeTuru odemeTuru,
                                          const QList<ServisParcaKullanimi>& parts,
                                          double iscilikUcreti)
{
    if (iscilikUcreti < 0) {
        return QStringLiteral("İşçilik ücreti negatif olamaz.");
    }
    for (const ServisParcaKullanimi& part : parts) {
        if (part.miktar <= 0) {
            return QStringLiteral("Parça miktarı sıfırdan büyük olmalı.");
        }
        if (part.birimFiyat < 0) {
            return QStringLiteral("Parça fiyatı negatif olamaz.");
        }
    }
    // A part priced at 0 passes the loop, so 2 × 0 without labour is stopped here, while the same
    // part with a fee of 50 is accepted.
    if (computeTotal(parts, iscilikUcreti) <= 0) {
        return QStringLiteral("Toplam tutar sıfır olamaz — işçilik ücreti veya parça girin.");
    }
    // Only a cash payment needs a cash book; other payment types pass without one.
    if (odemeTuru == SatisOdemeTuru::nakit && !cashBookId) {
        return QStringLiteral("Nakit tahsilat için bir kasa seçin.");
    }
    return std::nullopt;
}

QList<ChecklistItem> withTemplateItems(QList<ChecklistItem> checklist, const QStringList& items)
{
    // Texts are compared exactly, including case and spaces. Existing items keep their place and
    // done mark.
    QSet<QString> existing;
    for (const ChecklistItem& item : checklist) {
        existing.insert(item.text);
    }
    for (const QString& text : items) {
        if (!existing.contains(text)) {
            checklist.append(ChecklistItem(text, false));
        }
    }
    return checklist;
}

}  // namespace ServisService
