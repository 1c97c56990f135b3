/*
 * Runs the same three checks over each stored record type plus SatisKalemi, driven by the record's
 * field table. The field names are compared with the schema's columns, a filled record must
 * survive its map and JSON text, and a record read from the required keys alone must write null
 * for its optional fields.
 */
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>

#include "db/schema_tables.h"
#include "models/record_samples.h"

template <class R>
class RecordFieldsTest : public ::testing::Test {};

TYPED_TEST_SUITE(RecordFieldsTest, StoredRecords<SatisKalemi>, RecordTypeName);

TYPED_TEST(RecordFieldsTest, FieldsAreTheColumnsOfTheTable)
{
    using R = TypeParam;
    // The schema's column list does not hold id, so it is put in front by hand.
    QStringList columns{QStringLiteral("id")};
    for (const SchemaTables::Column& column : SchemaTables::table(R::fields().table()).columns) {
        columns.append(QString::fromLatin1(column.name));
    }
    // removeOne returns false for an unknown column, so an exception that no longer matches the
    // table fails here.
    for (const QString& column : RecordSample<R>::columnsNotFields()) {
        EXPECT_TRUE(columns.removeOne(column)) << column.toStdString();
    }
    QStringList names = R::fields().names();
    if (!RecordSample<R>::keysInColumnOrder()) {
        // The orders must really differ before both lists are sorted, so the flag cannot stay
        // false once they agree.
        EXPECT_NE(names, columns);
        std::sort(names.begin(), names.end());
        std::sort(columns.begin(), columns.end());
    }
    EXPECT_EQ(names, columns);
}

TYPED_TEST(RecordFieldsTest, FilledRecordSurvivesItsMapAndItsJsonText)
{
    using R = TypeParam;
    const RecordMap map = RecordSamples::filledMap<R>();
    const R record = RecordSamples::read<R>(map);
    // Every value comes back under its own key: no two fields share a member.
    EXPECT_EQ(record.toMap(), map);
    EXPECT_EQ(RecordSamples::read<R>(record.toMap()), record);

    QJsonParseError error;
    const QJsonDocument wire = QJsonDocument::fromJson(record.toMap().toJsonText(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(RecordSamples::read<R>(wire.object()), record);
}

TYPED_TEST(RecordFieldsTest, AbsentValuesAreWrittenAsNull)
{
    using R = TypeParam;
    const RecordMap map = RecordSamples::read<R>(RecordSamples::requiredOnlyMap<R>()).toMap();
    ASSERT_EQ(map.keys(), R::fields().names());
    for (const auto& field : R::fields().fields()) {
        // Fields of the other kinds must come out non-null even when their key was missing.
        const bool optional =
            field.kind == FieldKind::OptionalText || field.kind == FieldKind::OptionalInteger ||
            field.kind == FieldKind::OptionalTimeStamp || field.kind == FieldKind::OptionalReal ||
            field.kind == FieldKind::OptionalEnumeration;
        EXPECT_EQ(map.value(field.key).isNull(), optional) << field.name;
    }
}
