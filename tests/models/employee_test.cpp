/*
 * Checks how persons are read, written, copied and sorted into roles. Rows reach Employee through
 * readRecord, with defaults for absent columns and an error for values of the wrong kind; toMap is
 * the way back. The role is kept as plain text, and the worker, trader and label answers are all
 * derived from it.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/employee.h"
#include "support/fake_clock.h"

TEST(Employee, RowWithoutRoleAndColorIsAWorkerWithTheDefaultColor)
{
    const Employee e = readRecord<Employee>(QVariantMap{{"id", 4}, {"fullName", "Ali Veli"}});
    EXPECT_EQ(e.id, 4);
    EXPECT_EQ(e.role, QStringLiteral("calisan"));
    EXPECT_TRUE(e.isWorker());
    // The colour is above 2147483647, the largest signed 32-bit number, so it must be held in a
    // wider type.
    EXPECT_EQ(e.color, 4279592384);
    EXPECT_EQ(e.createdAt, 0);  // never the time of reading
    EXPECT_FALSE(e.startDate.has_value());
}

TEST(Employee, AliasesDropBlankLinesAndKeepLeadingBlanks)
{
    // Aliases share one column, one per line. Of the four lines here the empty one and the one of
    // blanks are dropped, while the space before the last name is kept.
    const Employee e = readRecord<Employee>(
        QVariantMap{{"fullName", "Ayşe"}, {"aliases", "Ayse Y.\n\n   \n Ayşe Yılmaz"}});
    EXPECT_EQ(e.aliases, (QStringList{"Ayse Y.", " Ayşe Yılmaz"}));
}

TEST(Employee, NewPersonMapHasNullIdAndZeroFlag)
{
    FakeClock clock(1700000000000);
    Employee e(QStringLiteral("Mehmet"), QStringLiteral("tedarikci"));
    e.aliases = {QStringLiteral("M."), QStringLiteral("Memo")};
    EXPECT_EQ(e.createdAt, 1700000000000);
    const RecordMap m = e.toMap();
    EXPECT_TRUE(m.value(u"id").isNull());
    EXPECT_EQ(m.value(u"isSubcontractor").toLongLong(), 0);
    EXPECT_EQ(m.value(u"aliases").toString(), QStringLiteral("M.\nMemo"));
    EXPECT_EQ(readRecord<Employee>(m), e);
}

TEST(Employee, NarrowedJsonFromTheServerReadsWithEmptyAndZero)
{
    // The object lacks the phone, bank, identity and pay fields. Their absence must read as empty
    // text or 0 and not fail, or a reader with a narrowed reply could load no person at all.
    const QJsonObject object =
        QJsonDocument::fromJson(
            R"({"id": 3, "fullName": "Zeynep", "role": "calisan", "email": "z@x.com",
            "color": 4279592384, "isSubcontractor": 0, "createdAt": 1700000000000})")
            .object();
    const Employee e = readRecord<Employee>(object);
    EXPECT_EQ(e.phone, QString());
    EXPECT_EQ(e.iban, QString());
    EXPECT_EQ(e.bankName, QString());
    EXPECT_EQ(e.idNumber, QString());
    EXPECT_EQ(e.dailyWage, 0.0);
    EXPECT_EQ(e.overtimeHourlyRate, 0.0);
    EXPECT_EQ(e.monthlySalary, 0.0);
    EXPECT_EQ(e.createdAt, 1700000000000);
}

TEST(Employee, JsonRoundTripKeepsEveryField)
{
    Employee e(QStringLiteral("Şule İnce"), QStringLiteral("musteri"));
    e.id = 9;
    e.startDate = 1600000000000;
    e.dailyWage = 1250.5;
    e.isSubcontractor = true;
    e.aliases = {QStringLiteral("Sule Ince")};
    // The record goes through real JSON text, where numbers carry no integer type. The millisecond
    // times and the id must still come back as whole numbers.
    const QByteArray wire = QJsonDocument(e.toMap().toJson()).toJson();
    EXPECT_EQ(readRecord<Employee>(QJsonDocument::fromJson(wire).object()), e);
}

TEST(Employee, CopyWithClearFlagsWinOverGivenDates)
{
    Employee e(QStringLiteral("Ali"), QStringLiteral("calisan"));
    e.startDate = 100;
    e.endDate = 200;
    // Designated initializers must follow the order in which the fields are declared. Here endDate
    // 300 and clearEnd are both given; the flag wins, so the copy has no end date, and startDate,
    // not mentioned, stays 100.
    const Employee c = e.copyWith({.dailyWage = 900.0, .endDate = 300, .clearEnd = true});
    EXPECT_FALSE(c.endDate.has_value());
    EXPECT_EQ(c.startDate, 100);
    EXPECT_EQ(c.dailyWage, 900.0);
    EXPECT_EQ(c.fullName, e.fullName);
    const Employee d = e.copyWith({.startDate = 150, .clearStart = false});
    EXPECT_EQ(d.startDate, 150);
    EXPECT_EQ(e.copyWith({.clearStart = true}).startDate, std::nullopt);
}

TEST(Employee, RolesAreComparedExactly)
{
    struct Case {
        const char* role;
        const char* label;
        bool worker;
        bool trader;
    };
    // A role in capitals or an empty one is neither worker nor trader, yet its label falls back to
    // that of a worker. Decide by isWorker or isTrader, never by the label.
    const Case cases[] = {
        {"calisan", "Çalışan", true, false},     {"musteri", "Müşteri", false, true},
        {"tedarikci", "Tedarikçi", false, true}, {"diger", "Diğer", false, false},
        {"TEDARIKCI", "Çalışan", false, false},  {"MUSTERI", "Çalışan", false, false},
        {"", "Çalışan", false, false},
    };
    for (const Case& c : cases) {
        const Employee e(QStringLiteral("x"), QString::fromUtf8(c.role));
        EXPECT_EQ(e.roleLabel(), QString::fromUtf8(c.label)) << c.role;
        EXPECT_EQ(e.isWorker(), c.worker) << c.role;
        EXPECT_EQ(e.isTrader(), c.trader) << c.role;
    }
}

TEST(Employee, TradersAreTheStoredCustomersAndSuppliersInTheirOrder)
{
    const auto person = [](const char* name, const char* role, std::optional<qint64> id) {
        Employee e(QString::fromUtf8(name), QString::fromUtf8(role));
        e.id = id;
        return e;
    };
    // Yeni is a customer but has no id, so it is not stored yet and is left out. Nalbur stays
    // ahead of Ayşe because the input order is kept and names are not sorted.
    const QList<Employee> persons{
        person("Usta", "calisan", 1),
        person("Nalbur", "tedarikci", 2),
        person("Yeni", "musteri", std::nullopt),
        person("Diğer", "diger", 3),
        person("Ayşe", "musteri", 4),
    };
    QStringList names;
    for (const Employee& trader : Employee::traders(persons)) {
        names << trader.fullName;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Nalbur"), QStringLiteral("Ayşe")}));
    EXPECT_TRUE(Employee::traders({}).isEmpty());
}

TEST(Employee, WrongKindFailsTheRead)
{
    // Text that looks like a number is not converted, and a fraction is not rounded to fit an
    // integer column.
    EXPECT_THROW(readRecord<Employee>(QVariantMap{{"fullName", "A"}, {"dailyWage", "900"}}),
                 RecordTypeError);
    EXPECT_THROW(readRecord<Employee>(QVariantMap{{"fullName", "A"}, {"color", 1.5}}),
                 RecordTypeError);
}
