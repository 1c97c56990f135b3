/*
 * Checks the service records: requests with their checklists, equipment, parts, vehicles and
 * maintenance. Most tests build a RecordMap with the keys a record requires, read it with
 * readRecord, and look at the members or at what toMap writes back. Checklists are stored as one
 * text with a line per item, so their parsing is tested both line by line and through a whole
 * request. Tables cover the request number, the device text and the errors for bad rows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "models/arac_bakim.h"
#include "models/ekipman.h"
#include "models/servis_checklist_sablonu.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/vehicle.h"

namespace {

// Reads a request whose stored checklist is the given text. The customer is filled in because a
// request without one fails to read.
ServisTalebi talepWithChecklist(const QString& stored)
{
    RecordMap map;
    map.insert(QStringLiteral("customerId"), qint64(5));
    map.insert(QStringLiteral("checklist"), stored);
    return readRecord<ServisTalebi>(map);
}

// Noon local time keeps the date well away from the day's edges.
qint64 localMs(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch();
}

// One stored checklist line and its expected item. The text and done values are compared only when
// parses is true.
struct LineCase {
    const char* name;
    const char* line;
    bool parses;
    const char* text;
    bool done;
};

class ChecklistLineTest : public ::testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(ChecklistLineTest, ReadsByTheFirstBar)
{
    const LineCase& c = GetParam();
    const std::optional<ChecklistItem> item = ChecklistItem::fromLine(QString::fromUtf8(c.line));
    ASSERT_EQ(item.has_value(), c.parses);
    if (item) {
        EXPECT_EQ(item->text, QString::fromUtf8(c.text));
        EXPECT_EQ(item->done, c.done);
    }
}

// The line is split at its first bar, so "1|a|b" gives the text "a|b" marked done. Only a prefix
// of exactly "1" means done; "1 ", "x" and an empty prefix all read as not done. Text is kept
// untrimmed, but a line with no bar or with blank text gives no item.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChecklistLineTest,
    ::testing::Values(LineCase{"done", "1|Filtre değişti", true, "Filtre değişti", true},
                      LineCase{"notDone", "0|Filtre", true, "Filtre", false},
                      LineCase{"textNotTrimmed", "1|  Filtre ", true, "  Filtre ", true},
                      LineCase{"secondBarStaysInText", "1|a|b", true, "a|b", true},
                      LineCase{"emptyPrefixIsNotDone", "|Filtre", true, "Filtre", false},
                      LineCase{"prefixWithBlankIsNotDone", "1 |Filtre", true, "Filtre", false},
                      LineCase{"otherPrefixIsNotDone", "x|Filtre", true, "Filtre", false},
                      LineCase{"noBar", "1 Filtre", false, "", false},
                      LineCase{"emptyText", "0|", false, "", false},
                      LineCase{"blankText", "1|   ", false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServisRecords, BrokenChecklistLinesAreDroppedAndNotWrittenBack)
{
    // Of the four lines, the first has empty text, the third has no bar and the last is blank
    // after its bar, which leaves one item. Writing the record back therefore drops the other
    // lines from the stored text.
    const ServisTalebi talep =
        talepWithChecklist(QStringLiteral("0|\n1|Filtre değişti\nçizgisiz satır\n1|   "));
    ASSERT_EQ(talep.checklist, QList<ChecklistItem>{ChecklistItem("Filtre değişti", true)});
    EXPECT_EQ(talep.toMap().value(u"checklist").toString(), QStringLiteral("1|Filtre değişti"));
}

TEST(ServisRecords, BarInItemTextIsWrittenAsBlank)
{
    // A bar inside an item's text is replaced by a blank on writing, so this item comes back as
    // "Kayış kasnak" and does not equal the one that was set.
    ServisTalebi talep(5);
    talep.checklist = {ChecklistItem("Kayış|kasnak", false), ChecklistItem("Yağ", true)};
    const QString stored = talep.toMap().value(u"checklist").toString();
    EXPECT_EQ(stored, QStringLiteral("0|Kayış kasnak\n1|Yağ"));
    EXPECT_EQ(
        talepWithChecklist(stored).checklist,
        (QList<ChecklistItem>{ChecklistItem("Kayış kasnak", false), ChecklistItem("Yağ", true)}));
    EXPECT_EQ(talep.checklist.at(1).copyWith(false), ChecklistItem("Yağ", false));
}

TEST(ServisRecords, TextListsDropBlankPiecesWithoutTrimming)
{
    RecordMap map;
    map.insert(QStringLiteral("customerId"), qint64(5));
    // Splits into "a.jpg", an empty piece, a blank piece and " b.jpg". The two middle ones are
    // dropped, and the last keeps its leading blank.
    map.insert(QStringLiteral("photos"), QStringLiteral("a.jpg\n\n  \n b.jpg"));
    map.insert(QStringLiteral("etiketler"), QStringLiteral("garanti\n"));
    const ServisTalebi talep = readRecord<ServisTalebi>(map);
    EXPECT_EQ(talep.photos, (QStringList{"a.jpg", " b.jpg"}));
    EXPECT_EQ(talep.etiketler, QStringList{"garanti"});
}

TEST(ServisRecords, ServisNoPadsTheIdToSixDigits)
{
    // Six digits is a minimum width: 42 is padded to 000042, an unsaved request counts as 0, and
    // 1234567 is written in full instead of being cut.
    const struct {
        std::optional<qint64> id;
        const char* expected;
    } cases[] = {
        {42, "SRV-2025-000042"},
        {std::nullopt, "SRV-2025-000000"},
        {1234567, "SRV-2025-1234567"},
    };
    for (const auto& c : cases) {
        ServisTalebi talep(5);
        // The year in the number comes from the creation time, not from the current date.
        talep.olusturmaTs = localMs(2025, 6, 15);
        talep.id = c.id;
        EXPECT_EQ(talep.servisNo(), QString::fromLatin1(c.expected));
    }
}

TEST(ServisRecords, DeviceTextNamesTheEquipmentElseTheTypedDevice)
{
    const QHash<qint64, QString> names = {{7, QStringLiteral("Kombi A")}};
    // With an equipment id, deviceText gives the name found for it, or the general word "Ekipman"
    // when the id is not in the hash, even if a device was typed. Without an id it falls back to
    // the typed text. describedDevice ignores the equipment and uses the typed text alone.
    const struct {
        std::optional<qint64> ekipmanId;
        const char* typed;
        QHash<qint64, QString> names;
        const char* expected;
        const char* described;
    } cases[] = {
        {7, "Buzdolabı", names, "Kombi A", "Buzdolabı"},
        {8, "Buzdolabı", names, "Ekipman", "Buzdolabı"},
        {7, "", {}, "Ekipman", "Cihaz belirtilmedi"},
        {std::nullopt, "Buzdolabı", names, "Buzdolabı", "Buzdolabı"},
        {std::nullopt, "", names, "Cihaz belirtilmedi", "Cihaz belirtilmedi"},
    };
    for (const auto& c : cases) {
        ServisTalebi talep(5);
        talep.ekipmanId = c.ekipmanId;
        talep.cihazAciklama = QString::fromUtf8(c.typed);
        EXPECT_EQ(talep.deviceText(c.names), QString::fromUtf8(c.expected)) << c.typed;
        EXPECT_EQ(talep.describedDevice(), QString::fromUtf8(c.described)) << c.typed;
    }
}

TEST(ServisRecords, NullAnswerStaysNullAndIsNotIndexZero)
{
    RecordMap map;
    map.insert(QStringLiteral("customerId"), qint64(5));
    map.insert(QStringLiteral("onayDurumu"), QVariant());
    const ServisTalebi talep = readRecord<ServisTalebi>(map);
    EXPECT_FALSE(talep.onayDurumu.has_value());
    EXPECT_FALSE(talep.odemeTuru.has_value());
    EXPECT_TRUE(talep.toMap().value(u"onayDurumu").isNull());

    // Index 0 is a real answer, bekliyor, so null must not be read as 0 or a request without an
    // answer would seem to be waiting for one.
    map.insert(QStringLiteral("onayDurumu"), qint64(0));
    EXPECT_EQ(readRecord<ServisTalebi>(map).onayDurumu, ServisOnayDurumu::bekliyor);
}

TEST(ServisRecords, ReadFailures)
{
    const auto withKey = [](const char* key, qint64 value) {
        RecordMap map;
        map.insert(QString::fromLatin1(key), value);
        return map;
    };
    // The customer is present here so that the bad index is the only thing that can fail the read.
    RecordMap talepAnswer = withKey("customerId", 5);
    talepAnswer.insert(QStringLiteral("onayDurumu"), qint64(3));
    RecordMap talepState = withKey("customerId", 5);
    talepState.insert(QStringLiteral("durum"), qint64(6));
    RecordMap partWithoutMaterial = withKey("servisTalebiId", 5);
    const struct {
        const char* name;
        // Each read is wrapped in a function so that it runs, and throws, inside EXPECT_THROW and
        // not while the table is built. Some lambdas hold references to the maps above, which must
        // outlive the table.
        std::function<void()> read;
        bool rangeError;
    } cases[] = {
        {"talep without customer", [] { readRecord<ServisTalebi>(RecordMap()); }, false},
        {"part without material", [&] { readRecord<ServisParcaKullanimi>(partWithoutMaterial); },
         false},
        {"ekipman without customer", [] { readRecord<Ekipman>(RecordMap()); }, false},
        {"bakim without vehicle", [] { readRecord<AracBakim>(RecordMap()); }, false},
        {"answer index 3", [&] { readRecord<ServisTalebi>(talepAnswer); }, true},
        {"state index 6", [&] { readRecord<ServisTalebi>(talepState); }, true},
        {"vehicle type 2", [&] { readRecord<Vehicle>(withKey("type", 2)); }, true},
    };
    for (const auto& c : cases) {
        // A missing required key must give a type error and an index past the end of its
        // enumeration a range error; the two are kept apart so callers can tell them from each
        // other.
        if (c.rangeError) {
            EXPECT_THROW(c.read(), RecordRangeError) << c.name;
        } else {
            EXPECT_THROW(c.read(), RecordTypeError) << c.name;
        }
    }
}

TEST(ServisRecords, WarrantyEndsAtItsExactMillisecond)
{
    Ekipman ekipman(5, QStringLiteral("Kombi"));
    // Equipment without an end date has no valid warranty, even at time 0.
    EXPECT_FALSE(ekipman.garantiGecerli(0));
    ekipman.garantiBitis = 1'700'000'000'000;
    // The end is exclusive: one millisecond before it the warranty holds, and at the end itself it
    // is over.
    EXPECT_TRUE(ekipman.garantiGecerli(1'699'999'999'999));
    EXPECT_FALSE(ekipman.garantiGecerli(1'700'000'000'000));
}

TEST(ServisRecords, MaintenanceWithoutKmKeepsNull)
{
    RecordMap map;
    map.insert(QStringLiteral("vehicleId"), qint64(3));
    map.insert(QStringLiteral("type"), QStringLiteral("Yağ değişimi"));
    // A null km must stay absent through reading and writing, so that an unknown reading is not
    // taken for 0 km.
    map.insert(QStringLiteral("km"), QVariant());
    const AracBakim bakim = readRecord<AracBakim>(map);
    EXPECT_FALSE(bakim.km.has_value());
    EXPECT_TRUE(bakim.toMap().value(u"km").isNull());
    // The maintenance kind is text; the vehicle's kind of the same key is an index.
    EXPECT_EQ(bakim.type, QStringLiteral("Yağ değişimi"));
}

TEST(ServisRecords, Labels)
{
    EXPECT_EQ(servisDurumuLabel(ServisDurumu::sahaTamamlandi),
              QStringLiteral("Sahada Bitti — Faturalanacak"));
    EXPECT_EQ(servisDurumuLabel(ServisDurumu::iptal), QStringLiteral("İptal Edildi"));
    EXPECT_EQ(servisOnceligiLabel(ServisOnceligi::acil), QStringLiteral("Acil"));
    EXPECT_EQ(vehicleTypeLabel(VehicleType::arac), QStringLiteral("Araç"));
}
