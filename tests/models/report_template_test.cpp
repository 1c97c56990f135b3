/*
 * Checks how report templates and their columns are read from JSON and written back. Encoded text
 * is compared as bytes where key order matters, then parsed and read again to confirm that nothing
 * is lost. Missing or mistyped fields must raise FormatError, with the column's visible flag as
 * the one field that may be absent.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "models/report_template.h"
#include "utils/app_error.h"

namespace {

// Text that does not parse gives an empty object, so the literals must be valid JSON for a case to
// test what it is meant to.
QJsonObject parseObject(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

}  // namespace

TEST(ReportTemplate, ColumnWithoutVisibleIsVisibleAndFalseStaysFalse)
{
    const TemplateColumn shown =
        TemplateColumn::fromMap(parseObject(R"({"key":"note","label":"Açıklama"})"));
    EXPECT_TRUE(shown.visible);
    // An explicit null counts as missing, so the column stays visible.
    const TemplateColumn nulled =
        TemplateColumn::fromMap(parseObject(R"({"key":"note","label":"A","visible":null})"));
    EXPECT_TRUE(nulled.visible);
    const TemplateColumn hidden = TemplateColumn::fromMap(
        parseObject(R"({"key":"balance","label":"Bakiye","visible":false})"));
    EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(TemplateColumn::fromMap(hidden.toMap()), hidden);
}

TEST(ReportTemplate, EncodesKeysInTheirOrderAndReadsBack)
{
    ReportTemplate t{QStringLiteral("kasa_1700000000000"), QStringLiteral("Sade \"kasa\""),
                     QStringLiteral("kasa"), ReportTemplate::defaultKasaColumns()};
    t.columns[1].visible = false;
    const QByteArray text = t.encoded();
    // The text itself is compared because a QJsonObject sorts its keys and would put columns
    // before id. The hidden second column shows that the flag is written per column.
    EXPECT_TRUE(text.startsWith(
        R"({"id":"kasa_1700000000000","name":"Sade \"kasa\"","reportType":"kasa","columns":[{"key":"date","label":"Tarih","visible":true},{"key":"time","label":"Saat","visible":false})"))
        << text.constData();
    EXPECT_EQ(ReportTemplate::fromJson(QJsonDocument::fromJson(text).object()), t);
    EXPECT_EQ(ReportTemplate::fromJson(t.toJson()), t);
}

TEST(ReportTemplate, NoColumnsWritesAnEmptyArray)
{
    const ReportTemplate t{QStringLiteral("x"), QStringLiteral("Boş"), QStringLiteral("kasa"), {}};
    EXPECT_TRUE(t.encoded().endsWith(R"("columns":[]})"));
    EXPECT_TRUE(
        ReportTemplate::fromJson(QJsonDocument::fromJson(t.encoded()).object()).columns.isEmpty());
}

TEST(ReportTemplate, DefaultCashColumnsAreFreshEachCall)
{
    QList<TemplateColumn> columns = ReportTemplate::defaultKasaColumns();
    QStringList keys;
    for (const TemplateColumn& c : columns) {
        keys << c.key;
        EXPECT_TRUE(c.visible);
    }
    EXPECT_EQ(keys, (QStringList{"date", "time", "type", "note", "amount", "balance"}));
    EXPECT_EQ(columns[3].label, QStringLiteral("Açıklama"));
    // Changing the returned list must not reach the defaults handed out by the next call.
    columns[0].label = QStringLiteral("Gün");
    EXPECT_EQ(ReportTemplate::defaultKasaColumns()[0].label, QStringLiteral("Tarih"));
}

TEST(ReportTemplate, MissingRequiredFieldsFailTheRead)
{
    // The first four each leave out one required field, and the fifth has a number for id. The
    // others break a column: no key, no label, a number for visible, and a text in place of an
    // object. A visible of 1 is refused although null is accepted, so numbers are not converted to
    // booleans.
    const char* broken[] = {
        R"({"name":"a","reportType":"kasa","columns":[]})",
        R"({"id":"a","reportType":"kasa","columns":[]})",
        R"({"id":"a","name":"a","columns":[]})",
        R"({"id":"a","name":"a","reportType":"kasa"})",
        R"({"id":7,"name":"a","reportType":"kasa","columns":[]})",
        R"({"id":"a","name":"a","reportType":"kasa","columns":[{"label":"Tarih"}]})",
        R"({"id":"a","name":"a","reportType":"kasa","columns":[{"key":"date"}]})",
        R"({"id":"a","name":"a","reportType":"kasa","columns":[{"key":"d","label":"T","visible":1}]})",
        R"({"id":"a","name":"a","reportType":"kasa","columns":["date"]})",
    };
    for (const char* json : broken) {
        EXPECT_THROW(ReportTemplate::fromJson(parseObject(json)), FormatError) << json;
    }
}
