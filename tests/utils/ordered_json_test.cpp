/*
 * Compares hand-written JSON output with what Qt writes or reads. Strings are held against
 * QJsonDocument's own escaping, numbers and other variants against fixed texts, and one large real
 * is parsed back. The builders return finished JSON as bytes, so objects and arrays are put
 * together from pieces already written.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

#include "utils/ordered_json.h"

namespace {

// What QJsonDocument writes for one string: the escapes must be the same.
QByteArray qtString(const QString& text)
{
    // Qt writes documents, not bare strings, so the text goes into an array: ["a"] loses its first
    // and last byte and leaves "a" with its quotes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

}  // namespace

TEST(OrderedJson, StringsAreEscapedAsQtEscapesThem)
{
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c) {
        controls.append(QChar(c));
    }
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"plain", QStringLiteral("Ali Veli")},
        {"quote and backslash", QStringLiteral("\"C:\\yol\\\" dedi")},
        {"control characters", controls},
        {"Turkish letters and DEL", QStringLiteral("İşçilik ğüşöç ı\u007f")},
        {"outside the basic plane", QStringLiteral("yıldız \U0001F31F son")},
        {"lone surrogates", QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00)},
    };
    for (const auto& c : cases) {
        const QByteArray written = OrderedJson::string(c.text);
        EXPECT_EQ(written, qtString(c.text)) << c.name;
    }
    // A fixed expectation besides the comparison with Qt, with the quote and the line break
    // escaped by hand.
    EXPECT_EQ(OrderedJson::string(QStringLiteral("a\"b\n")), QByteArray(R"("a\"b\n")"));
}

TEST(OrderedJson, RealsKeepAPointWholeNumbersDoNot)
{
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {1500.0, "1500.0"},
        {12.5, "12.5"},
        {-0.1, "-0.1"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {qint64(1500), "1500"},
        {qint64(1700000000000123), "1700000000000123"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {QVariant(), "null"},
        {QVariant::fromValue(nullptr), "null"},
        {QStringLiteral("5"), "\"5\""},
        {true, "true"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OrderedJson::fromVariant(c.value), QByteArray(c.text)) << c.text;
    }
    // A real written whole reads back as the same number.
    const QByteArray array = "[" + OrderedJson::real(123456789012345680.0) + "]";
    EXPECT_EQ(QJsonDocument::fromJson(array).array().first().toDouble(), 123456789012345680.0);
}

TEST(OrderedJson, ObjectKeepsTheGivenKeyOrder)
{
    // Values are inserted as they come, without quoting, so "1" and "2" end up as numbers; only
    // the keys are escaped. "zeta" before "alfa" shows that nothing is sorted.
    const QByteArray text = OrderedJson::object({
        {QStringLiteral("zeta"), OrderedJson::fromVariant(qint64(1))},
        {QStringLiteral("alfa"), OrderedJson::object({})},
        {QStringLiteral("tırnak\""), OrderedJson::array({"1", "2"})},
    });
    EXPECT_EQ(text, QByteArray(R"({"zeta":1,"alfa":{},"tırnak\"":[1,2]})"));
}
