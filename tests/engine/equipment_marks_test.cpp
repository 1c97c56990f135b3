/*
 * Checks when a piece of equipment counts as out of warranty or due for maintenance, and how that
 * is worded. Pieces and service requests are built with times in days relative to the fixed kNow,
 * so no test depends on the real date. The table sends each piece through EquipmentMarks::of and
 * passes the resulting mark on to subtitle(). A generated test then holds evaluate(), which marks
 * a whole list at once, against of() called for each piece.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "engine/equipment_marks.h"

namespace {

const qint64 kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();
constexpr qint64 kDay = 86'400'000;

// Days count back from kNow for the installation and forward for the warranty, so a warranty of -1
// ended yesterday. An empty argument leaves its field unset.
Ekipman piece(qint64 id, std::optional<qint64> period, std::optional<qint64> installedAgoDays,
              std::optional<qint64> warrantyInDays = std::nullopt)
{
    Ekipman e(5, QStringLiteral("Split Klima"));
    e.id = id;
    e.bakimPeriyoduGun = period;
    e.createdAt = kNow;
    if (installedAgoDays) {
        e.kurulumTarihi = kNow - *installedAgoDays * kDay;
    }
    if (warrantyInDays) {
        e.garantiBitis = kNow + *warrantyInDays * kDay;
    }
    return e;
}

// The default state is the one that restarts the maintenance period; a case passes another state
// to show that it does not.
ServisTalebi completedOn(qint64 ekipmanId, qint64 agoDays,
                         ServisDurumu durum = ServisDurumu::tamamlandi)
{
    ServisTalebi t(5);
    t.ekipmanId = ekipmanId;
    t.durum = durum;
    t.tamamlanmaTs = kNow - agoDays * kDay;
    return t;
}

struct SubtitleCase {
    const char* name;
    Ekipman ekipman;
    std::optional<QString> owner;
    QList<ServisTalebi> requests;
    QString subtitle;
    bool garantiDisi;
    bool bakimZamani;
};

class SubtitleTable : public ::testing::TestWithParam<SubtitleCase> {};

TEST_P(SubtitleTable, ShowsWhatApplies)
{
    const SubtitleCase& c = GetParam();
    const EquipmentMark mark = EquipmentMarks::of(c.ekipman, c.requests, kNow);
    EXPECT_EQ(mark.garantiDisi, c.garantiDisi);
    EXPECT_EQ(mark.bakimZamani, c.bakimZamani);
    EXPECT_EQ(EquipmentMarks::subtitle(c.ekipman, c.owner, mark), c.subtitle);
}

Ekipman withSerial(Ekipman e, const QString& serial)
{
    e.serialNo = serial;
    return e;
}

// Maintenance falls due one period after the installation or the last counted completion. With 90
// days and an installation 100 days ago it has been due for 10 days; a completion 20 days ago
// moves it to 70 days ahead. In OnlyABilledCompletionOfItsOwnCounts neither request does that: one
// is sahaTamamlandi, the other belongs to piece 9. At 30 of 30 days the due time equals kNow and
// already counts. The warranty date shown is 10 March plus 20 days.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubtitleTable,
    ::testing::Values(
        SubtitleCase{
            "WarrantyOverAndMaintenanceDue",
            withSerial(piece(1, 90, 100, -1), QStringLiteral("AX-1")),
            QStringLiteral("Ayşe Kaya"),
            {},
            QStringLiteral("Ayşe Kaya  ·  SN: AX-1  ·  Garanti dışı  ·  Bakım zamanı geldi"),
            true,
            true},
        SubtitleCase{"UnknownOwnerWarrantyHolds",
                     piece(2, std::nullopt, std::nullopt, 20),
                     std::nullopt,
                     {},
                     QStringLiteral("Bilinmeyen müşteri  ·  Garanti: 30 Mart 2026"),
                     false,
                     false},
        SubtitleCase{"ARecentCompletionPutsMaintenanceOff",
                     piece(3, 90, 100),
                     QStringLiteral("Ayşe Kaya"),
                     {completedOn(3, 20)},
                     QStringLiteral("Ayşe Kaya"),
                     false,
                     false},
        SubtitleCase{"OnlyABilledCompletionOfItsOwnCounts",
                     piece(4, 90, 100),
                     QStringLiteral("Ayşe Kaya"),
                     {completedOn(4, 20, ServisDurumu::sahaTamamlandi), completedOn(9, 1)},
                     QStringLiteral("Ayşe Kaya  ·  Bakım zamanı geldi"),
                     false,
                     true},
        SubtitleCase{"DueExactlyNow",
                     piece(5, 30, 30),
                     QStringLiteral("Ayşe Kaya"),
                     {},
                     QStringLiteral("Ayşe Kaya  ·  Bakım zamanı geldi"),
                     false,
                     true}),
    [](const ::testing::TestParamInfo<SubtitleCase>& info) {
        return std::string(info.param.name);
    });

TEST(EquipmentMarks, GroupingTheRequestsOnceGivesWhatEachPieceFindsInTheWholeList)
{
    // A fixed seed, so that a failing list comes up again on the next run.
    QRandomGenerator random(74);
    QList<Ekipman> pieces;
    for (qint64 id = 1; id <= 200; ++id) {
        // 0 leaves the piece without a period; 1 to 3 give 30, 60 or 90 days.
        const int pick = random.bounded(4);
        pieces.append(
            piece(id, pick == 0 ? std::nullopt : std::optional<qint64>(30 * pick),
                  random.bounded(2) ? std::optional<qint64>(random.bounded(400)) : std::nullopt,
                  random.bounded(3) - 1));
    }
    QList<ServisTalebi> requests;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive, so ids run from 1 to 229. Those above 200 belong to no
        // piece in the list, and the grouping has to cope with them.
        ServisTalebi t = completedOn(random.bounded(1, 230), random.bounded(300),
                                     ServisDurumu(random.bounded(kServisDurumuCount)));
        // About one in ten has no completion time, whatever its state says.
        if (random.bounded(10) == 0) {
            t.tamamlanmaTs.reset();
        }
        requests.append(t);
    }
    const QHash<qint64, EquipmentMark> grouped = EquipmentMarks::evaluate(pieces, requests, kNow);
    // QHash::value returns a default mark for an absent id, so the count is checked before the
    // marks are compared.
    ASSERT_EQ(grouped.size(), pieces.size());
    int due = 0;
    for (const Ekipman& e : pieces) {
        const EquipmentMark alone = EquipmentMarks::of(e, requests, kNow);
        EXPECT_EQ(grouped.value(*e.id), alone) << *e.id;
        due += alone.bakimZamani ? 1 : 0;
    }
    // Both sides of the rule were exercised.
    EXPECT_GT(due, 0);
    EXPECT_LT(due, pieces.size());
}

TEST(EquipmentMarks, ThePreviewLineSaysWhenItIsDue)
{
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(kNow);
    EXPECT_EQ(EquipmentMarks::previewLine(due, kNow),
              QStringLiteral("Sonraki bakım: 10 Mart 2026 — ZAMANI GELDİ"));
    // One millisecond before the due time the line still shows only the date, though the day is
    // the same.
    EXPECT_EQ(EquipmentMarks::previewLine(due, kNow - 1),
              QStringLiteral("Sonraki bakım: 10 Mart 2026"));
}

}  // namespace
