/*
 * Checks the records around a project: budget lines, progress payments, templates, site reports,
 * contracts, purchase requests and approval requests. The tests share a pattern: a sparse map goes
 * through readRecord to show which columns are required and which default, and a record
 * constructed under a FakeClock shows what a new one is stamped with. Further tests cover derived
 * values such as the budget plan, the key date of a contract and the labels of the enums.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/hakedis.h"
#include "models/metraj_girisi.h"
#include "models/onay_talebi.h"
#include "models/proje_butce_kalemi.h"
#include "models/proje_sablon_kalemi.h"
#include "models/proje_sablon_poz_kalemi.h"
#include "models/proje_sablonu.h"
#include "models/satin_alma_talebi.h"
#include "models/site_report.h"
#include "models/sozlesme.h"
#include "support/fake_clock.h"
#include "utils/app_error.h"

TEST(ProjeButceKalemi, PlanAddsMarginThenVatAndAbsentPercentagesCountAsZero)
{
    // The lines cost 10 × 150 = 1500 and 2.5 × 400 = 1000, together 2500.
    const QList<ProjeButceKalemi> lines = {
        ProjeButceKalemi(1, 4, QStringLiteral("Çimento"), QStringLiteral("torba"), 10, 150),
        ProjeButceKalemi(1, std::nullopt, QStringLiteral("Kum"), QStringLiteral("m³"), 2.5, 400),
    };
    // The order of the two steps matters. With both set, 10 % margin makes 2500 into 2750, and 20
    // % VAT on that gives 3300; VAT taken on the bare cost would give 3250. An absent percentage
    // leaves its step without effect, so the amount passes through unchanged.
    const struct {
        const char* name;
        QList<ProjeButceKalemi> lines;
        std::optional<double> margin;
        std::optional<double> vat;
        double cost, withMargin, withVat;
    } cases[] = {
        {"both set", lines, 10, 20, 2500, 2750, 3300},
        {"both absent", lines, std::nullopt, std::nullopt, 2500, 2500, 2500},
        {"margin only", lines, 10, std::nullopt, 2500, 2750, 2750},
        {"VAT only", lines, std::nullopt, 20, 2500, 2500, 3000},
        {"no lines", {}, 10, 20, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ProjeButceKalemi::Plan plan = ProjeButceKalemi::plan(c.lines, c.margin, c.vat);
        EXPECT_DOUBLE_EQ(plan.materialCost, c.cost) << c.name;
        EXPECT_DOUBLE_EQ(plan.withMargin, c.withMargin) << c.name;
        EXPECT_DOUBLE_EQ(plan.withVat, c.withVat) << c.name;
    }
}

TEST(ProjectCostRecords, MissingOwnerKeysAreRefused)
{
    // Each map holds a valid value for some other column, so the error comes from the missing
    // owner key. MetrajGirisi has two owners, and either one alone is not enough.
    EXPECT_THROW(readRecord<ProjeButceKalemi>(QVariantMap{{"miktar", 1}}), RecordTypeError);
    EXPECT_THROW(readRecord<Hakedis>(QVariantMap{{"amount", 1}}), RecordTypeError);
    EXPECT_THROW(readRecord<MetrajGirisi>(QVariantMap{{"hakedisId", 1}}), RecordTypeError);
    EXPECT_THROW(readRecord<MetrajGirisi>(QVariantMap{{"pozKalemiId", 1}}), RecordTypeError);
    EXPECT_THROW(readRecord<ProjeSablonKalemi>(QVariantMap{{"miktar", 1}}), RecordTypeError);
    EXPECT_THROW(readRecord<ProjeSablonPozKalemi>(QVariantMap{{"sira", 1}}), RecordTypeError);
}

TEST(ProjectCostRecords, NewRecordsAreStampedNowWithoutId)
{
    // Must come before the constructors below, since each reads the clock while it runs.
    FakeClock clock(1700000000000);
    EXPECT_EQ(Hakedis(1, 5, 10).createdAt, 1700000000000);
    EXPECT_EQ(ProjeButceKalemi(1, {}, {}, {}, 1, 1).createdAt, 1700000000000);
    EXPECT_EQ(ProjeSablonKalemi(1, {}, {}, {}, 1, 1).createdAt, 1700000000000);
    EXPECT_EQ(ProjeSablonPozKalemi(1, 0, {}, {}, {}, 1, 1).createdAt, 1700000000000);
    const ProjeSablonu sablon(QStringLiteral("Villa"), BusinessType::asansor);
    EXPECT_EQ(sablon.createdAt, 1700000000000);
    EXPECT_FALSE(sablon.id.has_value());
    // A new template has no id, and the map shows that as null rather than 0, which could be
    // mistaken for a real key.
    EXPECT_TRUE(sablon.toMap().value(QStringLiteral("id")).isNull());
}

TEST(ProjeSablonu, BusinessTypeIsReadOnlyOnAnExactName)
{
    // The business type is stored by name, and an unknown name does not throw: different capitals,
    // a leading space, an empty text and an absent column all read as insaat. The written column
    // shows that saving such a record then stores insaat, so the earlier text is not kept.
    const struct {
        QVariant stored;
        BusinessType read;
        const char* written;
    } cases[] = {
        {QStringLiteral("teknikServis"), BusinessType::teknikServis, "teknikServis"},
        {QStringLiteral("asansor"), BusinessType::asansor, "asansor"},
        {QStringLiteral("TeknikServis"), BusinessType::insaat, "insaat"},
        {QStringLiteral(" asansor"), BusinessType::insaat, "insaat"},
        {QStringLiteral(""), BusinessType::insaat, "insaat"},
        {QVariant(), BusinessType::insaat, "insaat"},
    };
    for (const auto& c : cases) {
        const QString label = c.stored.toString();
        QVariantMap map{{"ad", "Şablon"}};
        // An invalid variant stands for a row without the column, so the key must not be added at
        // all.
        if (c.stored.isValid()) map.insert(QStringLiteral("businessType"), c.stored);
        const ProjeSablonu sablon = readRecord<ProjeSablonu>(map);
        EXPECT_EQ(sablon.businessType, c.read) << qPrintable(label);
        EXPECT_EQ(sablon.toMap().value(QStringLiteral("businessType")).toString(),
                  QString::fromLatin1(c.written))
            << qPrintable(label);
    }
}

TEST(SiteReport, ListsDropBlankLinesAndKeepTheirSpaces)
{
    // The crew text has four lines, of which two are blank, so two names remain. The latitude is
    // given as an integer to show that a real column accepts it.
    const SiteReport report = readRecord<SiteReport>(QVariantMap{{"siteName", "Ataşehir"},
                                                                 {"crew", "Ali\n\n   \n Veli"},
                                                                 {"photos", "/a.jpg\nb\nc.jpg"},
                                                                 {"latitude", 41}});
    EXPECT_EQ(report.crew, (QStringList{"Ali", " Veli"}));
    EXPECT_EQ(report.crewCount(), 2);
    // Writing joins only the entries that were kept, so the blank lines do not come back, but the
    // space before Veli does.
    EXPECT_EQ(report.toMap().value(QStringLiteral("crew")).toString(),
              QStringLiteral("Ali\n Veli"));
    // A path holding a line feed comes back as two entries.
    EXPECT_EQ(report.photos.size(), 3);
    EXPECT_EQ(report.latitude, 41.0);
    // A missing coordinate stays without a value; 0 would be a real place on the map.
    EXPECT_FALSE(report.longitude.has_value());
    EXPECT_FALSE(report.projectId.has_value());

    // Empty text gives an empty list and not a list with one empty name, which would make the crew
    // count 1.
    const SiteReport empty = readRecord<SiteReport>(QVariantMap{{"crew", ""}});
    EXPECT_EQ(empty.crewCount(), 0);
    EXPECT_TRUE(empty.photos.isEmpty());
}

TEST(SiteReport, NewReportDefaults)
{
    FakeClock clock(1700000000000);
    // The report's own time lies one second before the clock, so the checks can tell day(), which
    // follows the given time, from createdAt, which follows the clock.
    const SiteReport report(QStringLiteral("Kadıköy"), 1699999999000, QStringLiteral("Güneşli"),
                            {QStringLiteral("Ali")}, QStringLiteral("Kalıp"));
    EXPECT_EQ(report.createdAt, 1700000000000);
    EXPECT_TRUE(report.photos.isEmpty());
    EXPECT_EQ(report.note, QString());
    EXPECT_EQ(report.day(), QDateTime::fromMSecsSinceEpoch(1699999999000));
}

TEST(Sozlesme, NewContractStartsNowButAStoredOneWithoutStartAtTheEpoch)
{
    FakeClock clock(1700000000000);
    const Sozlesme fresh(QStringLiteral("Kira"), SozlesmeTuru::kira);
    EXPECT_EQ(fresh.startDate, 1700000000000);
    EXPECT_EQ(fresh.createdAt, 1700000000000);
    EXPECT_FALSE(fresh.documentId.has_value());

    // Read under the same clock, a stored contract without dates gets 0 and not the current time.
    // Otherwise an incomplete row would change its start at each read.
    const Sozlesme read = readRecord<Sozlesme>(QVariantMap{{"title", "Kira"}});
    EXPECT_EQ(read.startDate, 0);
    EXPECT_EQ(read.createdAt, 0);
    EXPECT_EQ(read.tur, SozlesmeTuru::musteri);
    // There are seven contract kinds, numbered 0 to 6, so 7 is the first number refused.
    EXPECT_THROW(readRecord<Sozlesme>(QVariantMap{{"tur", 7}}), RecordRangeError);
}

TEST(Sozlesme, KeyDateIsTheRenewalWhenSetElseTheEnd)
{
    // With neither date set there is no key date. The end date 200 serves until a renewal date is
    // set; then 100 is returned although the end date is still there.
    Sozlesme s;
    EXPECT_FALSE(s.keyDate().has_value());
    s.endDate = 200;
    EXPECT_EQ(s.keyDate(), 200);
    s.renewalDate = 100;
    EXPECT_EQ(s.keyDate(), 100);
}

TEST(SatinAlmaTalebi, UnitPriceReadsAsRealAndStateOutOfRangeFails)
{
    // durum 5 is the last purchase state and 6 below is one too many. The integer price 18 reads
    // as 18.0.
    const SatinAlmaTalebi t = readRecord<SatinAlmaTalebi>(
        QVariantMap{{"malzemeAdi", "Demir"}, {"unitPrice", 18}, {"durum", 5}});
    EXPECT_EQ(t.unitPrice, 18.0);
    EXPECT_EQ(t.durum, SatinAlmaDurumu::iptal);
    // This record has no required column: even an empty row reads, with the price absent and not
    // 0.
    EXPECT_FALSE(readRecord<SatinAlmaTalebi>(QVariantMap{}).unitPrice.has_value());
    EXPECT_THROW(readRecord<SatinAlmaTalebi>(QVariantMap{{"durum", 6}}), RecordRangeError);
}

TEST(OnayTalebi, NewLeaveRequestMapCarriesTheRangeAndNullDecision)
{
    FakeClock clock(1700000000000);
    // Only the text, the employee and the kind are given here. The leave fields are set
    // afterwards, with days in the yyyymmdd form.
    OnayTalebi talep(QStringLiteral("Düğün"), 3, OnayTuru::izin);
    talep.leaveTypeIndex = 1;
    talep.leaveStartYmd = 20240301;
    talep.leaveEndYmd = 20240304;
    const RecordMap map = talep.toMap();
    // Kind and state are stored as enum positions: izin is 2, and 0 is the pending state a new
    // request starts in.
    EXPECT_EQ(map.value(QStringLiteral("tur")).toLongLong(), 2);
    EXPECT_EQ(map.value(QStringLiteral("durum")).toLongLong(), 0);
    EXPECT_EQ(map.value(QStringLiteral("leaveTypeIndex")).toLongLong(), 1);
    EXPECT_EQ(map.value(QStringLiteral("leaveStartYmd")).toLongLong(), 20240301);
    EXPECT_EQ(map.value(QStringLiteral("leaveEndYmd")).toLongLong(), 20240304);
    EXPECT_EQ(map.value(QStringLiteral("requestedAt")).toLongLong(), 1700000000000);
    EXPECT_EQ(map.value(QStringLiteral("createdAt")).toLongLong(), 1700000000000);
    // Nothing has been decided or booked yet, so these columns read as null. A 0 in decidedAt
    // would look like a decision made at the epoch.
    for (const char* key : {"decidedAt", "decidedBy", "redNotu", "bookId", "linkedRecordId"}) {
        EXPECT_TRUE(map.value(QLatin1StringView(key)).isNull()) << key;
    }
}

TEST(OnayTalebi, ReadRules)
{
    // The kind is valid here, so the error comes from the missing employee. In the next line the
    // employee is given, and the state 3 lies past the last of the three states.
    EXPECT_THROW(readRecord<OnayTalebi>(QVariantMap{{"tur", 1}}), RecordTypeError);
    EXPECT_THROW(readRecord<OnayTalebi>(QVariantMap{{"employeeId", 1}, {"durum", 3}}),
                 RecordRangeError);
    // The employee alone is enough for a readable request: it becomes a pending avans with both
    // times 0.
    const OnayTalebi talep = readRecord<OnayTalebi>(QVariantMap{{"employeeId", 1}});
    EXPECT_EQ(talep.tur, OnayTuru::avans);
    EXPECT_TRUE(talep.isPending());
    EXPECT_EQ(talep.requestedAt, 0);
    EXPECT_EQ(talep.createdAt, 0);
}

TEST(ProjectAreaLabels, EveryValueHasItsLabel)
{
    // A label's position in these lists is the number stored for its value, so a value inserted in
    // the middle of an enum would shift the meaning of rows already saved.
    const QStringList contracts = {"Müşteri Sözleşmesi",
                                   "Taşeron Sözleşmesi",
                                   "Kira Sözleşmesi",
                                   "Araç Sözleşmesi",
                                   "Bakım Sözleşmesi",
                                   "Hizmet Sözleşmesi",
                                   "Diğer"};
    // The bound is the enum's own count. If it grows, the list above needs the new label too, or
    // the index would run past its end.
    for (int i = 0; i < kSozlesmeTuruCount; ++i) {
        EXPECT_EQ(sozlesmeTuruLabel(SozlesmeTuru(i)), contracts[i]);
    }
    const QStringList purchases = {"Talep Edildi",  "Teklif Alındı", "Sipariş Verildi",
                                   "Teslim Alındı", "Tamamlandı",    "İptal"};
    for (int i = 0; i < kSatinAlmaDurumuCount; ++i) {
        EXPECT_EQ(satinAlmaDurumuLabel(SatinAlmaDurumu(i)), purchases[i]);
    }
    const QStringList kinds = {"Avans Talebi", "Harcama Talebi", "İzin Talebi"};
    const QStringList states = {"Bekliyor", "Onaylandı", "Reddedildi"};
    // One loop serves both enums because each has exactly three values; a fourth in either needs
    // its own bound.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(onayTuruLabel(OnayTuru(i)), kinds[i]);
        EXPECT_EQ(onayDurumuLabel(OnayDurumu(i)), states[i]);
    }
}
