/*
 * Checks the typed field reader and the ordered map that records are written to. MapReader works
 * over a source object, and there is one source each for QVariantMap, RecordMap and JSON objects;
 * shared checks run over all three so that a record reads the same wherever it came from. Absent
 * and null fields fall back to defaults, but a present value of the wrong kind throws.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "models/map_reader.h"
#include "utils/app_error.h"

namespace {

// Three values, hence the count of 3 passed to the enum reads: the indexes 0 to 2 are valid.
enum class Color { Red, Green, Blue };

// Text that fails to parse yields an empty object, so a typing mistake in a literal shows up as
// missing fields and not as a parse error.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One reader over the three map forms the program meets.
template <class F>
void forEachForm(const QVariantMap& map, F check)
{
    {
        VariantMapSource source(map);
        check(MapReader(source));
    }
    {
        // Built in a lambda so that the finished map can be const. It is a named local, so it
        // outlives the source and the reader made from it.
        const RecordMap record = [&] {
            RecordMap r;
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                r.insert(it.key(), it.value());
            return r;
        }();
        RecordMapSource source(record);
        check(MapReader(source));
    }
    {
        // The conversion turns an invalid QVariant into a JSON null, so the null case is covered
        // in this form too.
        const QJsonObject object = QJsonObject::fromVariantMap(map);
        JsonObjectSource source(object);
        check(MapReader(source));
    }
}

}  // namespace

TEST(MapReader, MissingAndNullReadAsDefaults)
{
    // One key is present with a null value, and the key named absent does not exist. Both must
    // read alike.
    const QVariantMap map{{QStringLiteral("nullText"), QVariant()}};
    forEachForm(map, [](const MapReader& r) {
        EXPECT_EQ(r.text("absent"), QString());
        EXPECT_EQ(r.text("nullText", QStringLiteral("calisan")), QStringLiteral("calisan"));
        EXPECT_FALSE(r.optText("nullText").has_value());
        EXPECT_FALSE(r.optInt("absent").has_value());
        EXPECT_EQ(r.integer("absent", 7), 7);
        EXPECT_EQ(r.real("absent"), 0.0);
        EXPECT_FALSE(r.optReal("absent").has_value());
        EXPECT_FALSE(r.truth("absent"));
        EXPECT_TRUE(r.truth("absent", true));
        EXPECT_TRUE(r.textList("absent").isEmpty());
        // Without a value the enum read gives index 0, which is Red.
        EXPECT_EQ(r.enumeration<Color>("absent", 3), Color::Red);
    });
}

TEST(MapReader, ValuesOfTheRightKind)
{
    // Kept to value kinds that all three forms can hold. The count needs more than 32 bits, and
    // wholeAmount is an integer that a real field must accept.
    const QVariantMap map{
        {QStringLiteral("name"), QStringLiteral(" Ayşe ")},
        {QStringLiteral("count"), qint64(1700000000123)},
        {QStringLiteral("amount"), 12.5},
        {QStringLiteral("wholeAmount"), qint64(3)},
        {QStringLiteral("flagOne"), qint64(1)},
        {QStringLiteral("flagTwo"), qint64(2)},
        {QStringLiteral("color"), qint64(2)},
        {QStringLiteral("list"), QStringLiteral("Ali\n\n   \n Veli\n")},
    };
    forEachForm(map, [](const MapReader& r) {
        EXPECT_EQ(r.text("name"), QStringLiteral(" Ayşe "));  // no trimming
        EXPECT_EQ(r.requiredInt("count"), 1700000000123);
        EXPECT_DOUBLE_EQ(r.real("amount"), 12.5);
        EXPECT_DOUBLE_EQ(r.real("wholeAmount"), 3.0);
        EXPECT_TRUE(r.truth("flagOne"));
        EXPECT_FALSE(r.truth("flagTwo"));  // only 1 is true
        EXPECT_EQ(r.enumeration<Color>("color", 3), Color::Blue);
        // The line feed at the end adds no empty entry, and the blank lines in between are
        // dropped; the space before Veli stays.
        EXPECT_EQ(r.textList("list"),
                  (QStringList{QStringLiteral("Ali"), QStringLiteral(" Veli")}));
    });
}

// One failing read of the field f. An invalid value means that the key is left out, and rangeError
// tells which of the two exceptions must come.
struct BadField {
    const char* name;
    QVariant value;
    enum Read { Text, RequiredInt, Int, Real, Truth, Enum } read;
    bool rangeError;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of a
    // dump of the object's bytes.
    friend void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }
};

class MapReaderFailure : public ::testing::TestWithParam<BadField> {};

TEST_P(MapReaderFailure, ReadFails)
{
    const BadField& c = GetParam();
    QVariantMap map;
    if (c.value.isValid()) map.insert(QStringLiteral("f"), c.value);
    VariantMapSource source(map);
    MapReader r(source);
    // The read is wrapped so that it runs only inside EXPECT_THROW; its result is of no interest.
    auto read = [&] {
        switch (c.read) {
        case BadField::Text:
            r.text("f");
            break;
        case BadField::RequiredInt:
            r.requiredInt("f");
            break;
        case BadField::Int:
            r.integer("f");
            break;
        case BadField::Real:
            r.real("f");
            break;
        case BadField::Truth:
            r.truth("f");
            break;
        case BadField::Enum:
            r.enumIndex("f", 3);
            break;
        }
    };
    if (c.rangeError) {
        EXPECT_THROW(read(), RecordRangeError);
    } else {
        EXPECT_THROW(read(), RecordTypeError);
    }
}

// Nothing is converted on the way: "5" is no integer, 1.5 is not cut to 1, and neither the text
// nor the boolean true is a truth value. NaN and infinity are refused as reals. Only the enum
// indexes -1 and 3 are of the right kind but outside 0 to 2, so they alone expect the range error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapReaderFailure,
    ::testing::Values(
        BadField{"requiredMissing", QVariant(), BadField::RequiredInt, false},
        BadField{"requiredAsText", QStringLiteral("5"), BadField::RequiredInt, false},
        BadField{"integerAsReal", 1.5, BadField::Int, false},
        BadField{"textAsNumber", qint64(5), BadField::Text, false},
        BadField{"realAsText", QStringLiteral("12,5"), BadField::Real, false},
        BadField{"realNaN", std::nan(""), BadField::Real, false},
        BadField{"realInfinity", std::numeric_limits<double>::infinity(), BadField::Real, false},
        BadField{"integerInfinity", std::numeric_limits<double>::infinity(), BadField::Int, false},
        BadField{"truthAsText", QStringLiteral("true"), BadField::Truth, false},
        BadField{"truthAsBool", true, BadField::Truth, false},
        BadField{"enumNegative", qint64(-1), BadField::Enum, true},
        BadField{"enumPastEnd", qint64(3), BadField::Enum, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapReader, JsonNumbersAreIntegersWhenWhole)
{
    // JSON has a single number type, so wholeness decides: 5 and 5.0 both read as the integer 5,
    // and 5.25 is refused.
    const QJsonObject object = json(R"({"a": 5, "b": 5.0, "c": 5.25, "d": true, "e": [1]})");
    JsonObjectSource source(object);
    MapReader r(source);
    EXPECT_EQ(r.requiredInt("a"), 5);
    EXPECT_EQ(r.requiredInt("b"), 5);
    EXPECT_THROW(r.requiredInt("c"), RecordTypeError);
    EXPECT_THROW(r.truth("d"), RecordTypeError);  // the wire uses 0/1, never JSON booleans
    EXPECT_THROW(r.text("e"), RecordTypeError);
}

TEST(RecordMap, KeepsInsertionOrderAndEncodings)
{
    // The keys are added out of alphabetical order on purpose of the check: a sorted map would
    // return a, b, e, id, l.
    RecordMap m;
    // An empty optional still adds its key, with a null value, so id appears in the key list
    // below.
    m.putInt(QStringLiteral("id"), std::optional<qint64>());
    m.putText(QStringLiteral("b"), QStringLiteral("x"));
    m.putBool(QStringLiteral("a"), true);
    m.putList(QStringLiteral("l"), {QStringLiteral("1"), QStringLiteral("2")});
    m.putEnum(QStringLiteral("e"), Color::Green);
    EXPECT_EQ(m.keys(), (QStringList{"id", "b", "a", "l", "e"}));
    EXPECT_TRUE(m.value(u"id").isNull());
    EXPECT_EQ(m.value(u"a").toLongLong(), 1);
    EXPECT_EQ(m.value(u"l").toString(), QStringLiteral("1\n2"));
    EXPECT_EQ(m.value(u"e").toLongLong(), 1);
    // The order is checked on the RecordMap only, since a QJsonObject keeps its keys sorted.
    const QJsonObject object = m.toJson();
    EXPECT_TRUE(object.value(QStringLiteral("id")).isNull());
    EXPECT_EQ(object.value(QStringLiteral("a")).toInt(), 1);
}
