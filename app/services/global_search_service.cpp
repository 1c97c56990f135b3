/*
 * Finds records whose names contain the typed text and turns each into a titled result. The query
 * is normalized once, an index from id to person is built, and the source lists are then walked
 * one after another, so results come grouped by kind. Projects, quotes, assignments and cheques
 * refer to a person by id, and the index supplies the name to match or show. Nothing is kept
 * between calls.
 */
#include "services/global_search_service.h"

#include <QHash>

#include "engine/name_matcher.h"
#include "models/zimmet_durumu.h"

QList<GlobalSearchResult> GlobalSearchService::search(const QString& query, const Sources& sources)
{
    const QString n = NameMatcher::normalize(query);
    // Every text contains the empty string, so a query that normalizes to nothing would otherwise
    // match almost every record.
    if (n.isEmpty()) {
        return {};
    }
    const auto has = [&n](const QString& text) { return NameMatcher::normalize(text).contains(n); };
    // The pointers lead into sources.persons, which must stay unchanged during the search. Of two
    // persons with the same id, the later one wins.
    QHash<qint64, const Employee*> byId;
    for (const Employee& person : sources.persons) {
        if (person.id) {
            byId.insert(*person.id, &person);
        }
    }
    // Gives null both for an absent id and for an id no person has, so callers test a single case.
    const auto person = [&byId](std::optional<qint64> id) -> const Employee* {
        return id ? byId.value(*id, nullptr) : nullptr;
    };

    QList<GlobalSearchResult> results;
    for (const Employee& p : sources.persons) {
        const bool customer = p.role == QStringLiteral("musteri");
        // A person with another role gets no result of their own but stays in byId, and so can
        // still be found as the holder of an assignment.
        if ((customer || p.role == QStringLiteral("tedarikci")) && has(p.fullName)) {
            results.append(
                {GlobalSearchKind::cari, p.fullName,
                 QStringLiteral("Cari Hesap · ") +
                     (customer ? QStringLiteral("Müşteri") : QStringLiteral("Tedarikçi")),
                 p});
        }
    }
    for (const Project& project : sources.projects) {
        if (!has(project.name)) {
            continue;
        }
        QString subtitle = QStringLiteral("Proje · ");
        // The customer only adds to the subtitle; a project is matched by its own name alone.
        if (const Employee* customer = person(project.customerId)) {
            subtitle += customer->fullName + QStringLiteral(" · ");
        }
        results.append({GlobalSearchKind::proje, project.name,
                        subtitle + projectStatusLabel(project.status), project});
    }
    for (const Teklif& quote : sources.quotes) {
        const Employee* customer = person(quote.customerId);
        // The customer's name is the only text a quote is matched on, so a quote without a known
        // customer is not found.
        if (customer && has(customer->fullName)) {
            results.append({GlobalSearchKind::teklif, customer->fullName,
                            QStringLiteral("Teklif · ") + teklifDurumuLabel(quote.status), quote});
        }
    }
    for (const ZimmetKaydi& item : sources.assignments) {
        const Employee* holder = person(item.employeeId);
        if (has(item.itemName) || (holder && has(holder->fullName))) {
            results.append({GlobalSearchKind::zimmet, item.itemName,
                            QStringLiteral("Zimmet · ") +
                                (holder ? holder->fullName : QStringLiteral("Bilinmeyen")) +
                                QStringLiteral(" · ") + ZimmetDurumlari::label(item.status),
                            item});
        }
    }
    for (const StokMalzeme& material : sources.materials) {
        if (has(material.name)) {
            results.append(
                {GlobalSearchKind::stok, material.name, QStringLiteral("Stok/Malzeme"), material});
        }
    }
    for (const CekSenet& cheque : sources.cheques) {
        const Employee* owner = person(cheque.employeeId);
        // A cheque without a known owner can still be found by its bank, and then carries the
        // placeholder title.
        if ((owner && has(owner->fullName)) || has(cheque.bankInfo)) {
            results.append({GlobalSearchKind::ceksenet,
                            owner ? owner->fullName : QStringLiteral("Bilinmeyen kişi"),
                            QStringLiteral("Çek/Senet · ") + (cheque.tur == CekSenetTuru::cek
                                                                  ? QStringLiteral("Çek")
                                                                  : QStringLiteral("Senet")),
                            cheque});
        }
    }
    for (const CashBook& book : sources.books) {
        if (has(book.name)) {
            results.append(
                {GlobalSearchKind::kasa, book.name,
                 book.isBank ? QStringLiteral("Kasa · Banka Hesabı") : QStringLiteral("Kasa"),
                 book});
        }
    }
    for (const Vehicle& vehicle : sources.vehicles) {
        if (has(vehicle.name) || has(vehicle.brandModel)) {
            QString subtitle = QStringLiteral("Araç/Makine");
            if (!vehicle.brandModel.isEmpty()) {
                subtitle += QStringLiteral(" · ") + vehicle.brandModel;
            }
            results.append({GlobalSearchKind::filo, vehicle.name, subtitle, vehicle});
        }
    }
    return results;
}
