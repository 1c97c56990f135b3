/*
 * Compares what suppliers charged for each material in the purchase requests. compare groups the
 * usable requests by material and then by supplier, summarize reduces each group to one price
 * entry, and the entries are sorted by latest price. The groups are lists searched from the front,
 * which keeps the order of first appearance.
 */
#include "engine/satin_alma_karsilastirma_service.h"

#include <algorithm>

namespace {

struct SupplierGroup {
    qint64 supplierId = 0;
    // Points into the list passed to compare and owns nothing, so a group is valid only while that
    // list lives unchanged.
    QList<const SatinAlmaTalebi*> requests;
};

struct MaterialGroup {
    qint64 malzemeId = 0;
    QList<SupplierGroup> suppliers;
};

// Needs a group with at least one request and a unit price in each; compare ensures both. Prices
// of 10 and then, newer, 14 give a last price of 14, an average of 12 and a count of 2.
TedarikciFiyat summarize(const SupplierGroup& group)
{
    // The newest request; among equal times the one given first wins.
    const SatinAlmaTalebi* latest = group.requests.first();
    double sum = 0;
    for (const SatinAlmaTalebi* request : group.requests) {
        if (request->createdAt > latest->createdAt) {
            latest = request;
        }
        sum += *request->unitPrice;
    }
    const int count = static_cast<int>(group.requests.size());
    return {group.supplierId, *latest->unitPrice, sum / count, count};
}

}  // namespace

QList<MalzemeFiyatlari> SatinAlmaKarsilastirmaService::compare(
    const QList<SatinAlmaTalebi>& requests)
{
    QList<MaterialGroup> materials;
    for (const SatinAlmaTalebi& request : requests) {
        if (!request.malzemeId || !request.supplierId || !request.unitPrice) {
            continue;
        }
        auto material =
            std::find_if(materials.begin(), materials.end(),
                         [&](const MaterialGroup& g) { return g.malzemeId == *request.malzemeId; });
        if (material == materials.end()) {
            materials.append(MaterialGroup{*request.malzemeId, {}});
            // Appending can move the list's storage, so the iterator is taken anew.
            material = materials.end() - 1;
        }
        auto supplier = std::find_if(
            material->suppliers.begin(), material->suppliers.end(),
            [&](const SupplierGroup& g) { return g.supplierId == *request.supplierId; });
        if (supplier == material->suppliers.end()) {
            material->suppliers.append(SupplierGroup{*request.supplierId, {}});
            supplier = material->suppliers.end() - 1;
        }
        supplier->requests.append(&request);
    }

    QList<MalzemeFiyatlari> table;
    table.reserve(materials.size());
    for (const MaterialGroup& material : materials) {
        MalzemeFiyatlari row{material.malzemeId, {}};
        for (const SupplierGroup& supplier : material.suppliers) {
            row.suppliers.append(summarize(supplier));
        }
        // Suppliers with equal latest prices stay in the order they first appeared for this
        // material.
        std::stable_sort(row.suppliers.begin(), row.suppliers.end(),
                         [](const TedarikciFiyat& a, const TedarikciFiyat& b) {
                             return a.lastPrice < b.lastPrice;
                         });
        table.append(std::move(row));
    }
    return table;
}
