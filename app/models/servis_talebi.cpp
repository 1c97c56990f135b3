/*
 * Maps a service request to its row and back, and produces the texts shown for it: state,
 * priority, number and device. The field table handles plain columns by itself, but the checklist
 * goes through the two local functions, which turn the item list into one text and back. New
 * requests are stamped from the clock, and loaded ones start blank. The state appears in three
 * forms, as a stored index, a display label and a name, and all of them must follow the enum.
 */
#include "models/servis_talebi.h"

#include "utils/clock.h"

namespace {

// The checklist is one text, an item per line; lines that do not parse are dropped.
void readChecklist(const MapReader& map, const char* key, ServisTalebi& talep)
{
    // Filling replaces the list, so reading into a request that already has items does not add to
    // them.
    talep.checklist.clear();
    // The views from split point into this string, so it must outlive the loop. A line dropped
    // here is also missing from the text that the next toMap writes.
    const QString stored = map.text(key);
    for (const QStringView line : QStringView(stored).split(QLatin1Char('\n'))) {
        if (auto item = ChecklistItem::fromLine(line.toString())) {
            talep.checklist.append(std::move(*item));
        }
    }
}

QVariant writeChecklist(const ServisTalebi& talep)
{
    QStringList lines;
    lines.reserve(talep.checklist.size());
    for (const ChecklistItem& item : talep.checklist) {
        lines.append(item.toLine());
    }
    // The newline is the only separator, so each item's toLine must stay on one line to come back
    // as one item.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString servisDurumuLabel(ServisDurumu durum)
{
    switch (durum) {
    case ServisDurumu::beklemede:
        return QStringLiteral("Bekliyor");
    case ServisDurumu::atandi:
        return QStringLiteral("Teknisyene Atandı");
    case ServisDurumu::devamEdiyor:
        return QStringLiteral("Devam Ediyor");
    case ServisDurumu::tamamlandi:
        return QStringLiteral("Tamamlandı");
    case ServisDurumu::iptal:
        return QStringLiteral("İptal Edildi");
    case ServisDurumu::sahaTamamlandi:
        return QStringLiteral("Sahada Bitti — Faturalanacak");
    }
    return {};
}

QString servisDurumuName(ServisDurumu durum)
{
    // Looked up by the enum's index, so the names must stand in declaration order:
    // `sahaTamamlandi` is 5 and comes last. Raising kServisDurumuCount without adding a name still
    // compiles but leaves a null pointer at the end.
    static const char* const names[kServisDurumuCount] = {"beklemede",  "atandi", "devamEdiyor",
                                                          "tamamlandi", "iptal",  "sahaTamamlandi"};
    return QLatin1String(names[static_cast<int>(durum)]);
}

QString servisOnceligiLabel(ServisOnceligi oncelik)
{
    return oncelik == ServisOnceligi::acil ? QStringLiteral("Acil") : QStringLiteral("Normal");
}

// One clock read gives both stamps; `olusturmaTs` has to stay declared before `createdAt` for
// that.
ServisTalebi::ServisTalebi(qint64 customerId_)
    : customerId(customerId_), olusturmaTs(Clock::nowMs()), createdAt(olusturmaTs)
{}

QString ServisTalebi::servisNo() const
{
    // The id is padded to six digits but never cut: 42 gives 000042 and 1234567 stays whole.
    // Because the year is local, a request opened at 22:30 UTC on 31 December gets the next year
    // in a UTC+3 zone.
    return QStringLiteral("SRV-%1-%2")
        .arg(olusturmaTarihi().toLocalTime().date().year())
        .arg(id.value_or(0), 6, 10, QLatin1Char('0'));
}

QString ServisTalebi::deviceText(const QHash<qint64, QString>& equipmentNames) const
{
    // A linked equipment wins over the typed description, even when its name is not in the hash.
    if (ekipmanId) {
        return equipmentNames.value(*ekipmanId, QStringLiteral("Ekipman"));
    }
    return describedDevice();
}

QString ServisTalebi::describedDevice() const
{
    return cihazAciklama.isEmpty() ? QStringLiteral("Cihaz belirtilmedi") : cihazAciklama;
}

const RecordFields<ServisTalebi>& ServisTalebi::fields()
{
    using F = RecordFields<ServisTalebi>;
    using T = ServisTalebi;
    // Enumerations are stored by index and their counts must match the enums. `odemeTuru` shares
    // its enum and count with Satis, so a change there reaches this table too.
    static const F table(
        QStringLiteral("servis_talepleri"),
        {
            F::id(),
            F::requiredInteger("customerId", &T::customerId),
            F::optionalInteger("ekipmanId", &T::ekipmanId),
            F::text("cihazAciklama", &T::cihazAciklama),
            F::text("sikayet", &T::sikayet),
            F::enumeration<&T::durum>("durum", kServisDurumuCount),
            F::enumeration<&T::oncelik>("oncelik", kServisOnceligiCount),
            F::textList("photos", &T::photos),
            F::custom("checklist", &readChecklist, &writeChecklist),
            F::textList("etiketler", &T::etiketler),
            F::optionalReal("teklifTutari", &T::teklifTutari),
            F::optionalEnumeration<&T::onayDurumu>("onayDurumu", kServisOnayDurumuCount),
            F::optionalInteger("teknisyenId", &T::teknisyenId),
            F::timeStamp("olusturmaTs", &T::olusturmaTs),
            F::optionalTimeStamp("tamamlanmaTs", &T::tamamlanmaTs),
            F::real("iscilikUcreti", &T::iscilikUcreti),
            F::optionalEnumeration<&T::odemeTuru>("odemeTuru", kSatisOdemeTuruCount),
            F::optionalInteger("cashBookId", &T::cashBookId),
            F::optionalInteger("cashEntryId", &T::cashEntryId),
            F::optionalInteger("cariHareketId", &T::cariHareketId),
            F::optionalText("imzaPath", &T::imzaPath),
            F::optionalTimeStamp("imzaTs", &T::imzaTs),
            F::optionalInteger("memnuniyetPuani", &T::memnuniyetPuani),
            F::optionalTimeStamp("planlanmaTs", &T::planlanmaTs),
            F::text("note", &T::note),
            F::timeStamp("createdAt", &T::createdAt),
        });
    return table;
}

ServisTalebi ServisTalebi::fromMap(const MapReader& map)
{
    // Built blank: a stored row without its stamps reads them as 0, never as now.
    ServisTalebi talep{Blank{}};
    fields().read(map, talep);
    return talep;
}

RecordMap ServisTalebi::toMap() const
{
    return fields().write(*this);
}
