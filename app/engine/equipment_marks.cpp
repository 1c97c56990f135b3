/*
 * Derives warranty and maintenance marks for equipment and words them in Turkish for display.
 * evaluate reduces the requests to at most one per piece and hands each piece to of, which holds
 * the rule for both marks. subtitle takes those states from the mark instead of comparing times
 * again, so it must be given the mark of the same piece.
 */
#include "engine/equipment_marks.h"

#include <QStringList>

#include "engine/bakim_takibi_service.h"
#include "utils/turkish_format.h"

EquipmentMark EquipmentMarks::of(const Ekipman& ekipman, const QList<ServisTalebi>& talepler,
                                 qint64 nowMs)
{
    EquipmentMark mark;
    mark.garantiDisi = ekipman.garantiBitis.has_value() && !ekipman.garantiGecerli(nowMs);
    mark.sonrakiBakim = BakimTakibiService::nextDue(ekipman, talepler);
    mark.bakimZamani = mark.sonrakiBakim && mark.sonrakiBakim->toMSecsSinceEpoch() <= nowMs;
    return mark;
}

QHash<qint64, EquipmentMark> EquipmentMarks::evaluate(const QList<Ekipman>& ekipmanlar,
                                                      const QList<ServisTalebi>& talepler,
                                                      qint64 nowMs)
{
    // Only a billed completion moves the maintenance date, and only the latest of a piece: the
    // rule over that one request alone gives what it gives over the whole list.
    QHash<qint64, const ServisTalebi*> latest;
    for (const ServisTalebi& talep : talepler) {
        if (!talep.ekipmanId || talep.durum != ServisDurumu::tamamlandi || !talep.tamamlanmaTs) {
            continue;
        }
        // The reference points into the hash, where a piece seen for the first time starts as
        // null, so assigning to it updates the entry. The stored pointers refer to elements of
        // talepler, which stays unchanged while they are used. Of two equal completion times the
        // one listed first is kept.
        const ServisTalebi*& kept = latest[*talep.ekipmanId];
        if (!kept || *talep.tamamlanmaTs > *kept->tamamlanmaTs) {
            kept = &talep;
        }
    }
    QHash<qint64, EquipmentMark> marks;
    marks.reserve(ekipmanlar.size());
    QList<ServisTalebi> own;
    for (const Ekipman& ekipman : ekipmanlar) {
        if (!ekipman.id) {
            continue;
        }
        // The list is reused for all pieces, so it is emptied first; otherwise the request of the
        // previous piece would count for this one. A piece without a billed completion goes on
        // with an empty list.
        own.clear();
        if (const ServisTalebi* found = latest.value(*ekipman.id)) {
            own.append(*found);
        }
        marks.insert(*ekipman.id, of(ekipman, own, nowMs));
    }
    return marks;
}

QString EquipmentMarks::subtitle(const Ekipman& ekipman, const std::optional<QString>& ownerName,
                                 const EquipmentMark& mark)
{
    QStringList parts;
    parts.append(ownerName ? *ownerName : QStringLiteral("Bilinmeyen müşteri"));
    if (!ekipman.serialNo.isEmpty()) {
        parts.append(QStringLiteral("SN: ") + ekipman.serialNo);
    }
    if (ekipman.garantiBitis) {
        parts.append(mark.garantiDisi
                         ? QStringLiteral("Garanti dışı")
                         : QStringLiteral("Garanti: ") +
                               TurkishFormat::formatLongDate(
                                   QDateTime::fromMSecsSinceEpoch(*ekipman.garantiBitis)));
    }
    if (mark.bakimZamani) {
        parts.append(QStringLiteral("Bakım zamanı geldi"));
    }
    return parts.join(QStringLiteral("  ·  "));
}

QString EquipmentMarks::previewLine(const QDateTime& due, qint64 nowMs)
{
    QString line = QStringLiteral("Sonraki bakım: ") + TurkishFormat::formatLongDate(due);
    // A date equal to now already counts as due, the same limit that of applies to bakimZamani.
    if (due.toMSecsSinceEpoch() <= nowMs) {
        line += QStringLiteral(" — ZAMANI GELDİ");
    }
    return line;
}
