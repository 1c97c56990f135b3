/*
 * Checks the defaults of a sparse document row, the columns a new record writes, and the trip
 * through JSON text. Equality of the whole record stands in for a check of each field, so a field
 * dropped by toMap or by the reader shows up as a difference.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/document_record.h"
#include "support/fake_clock.h"

TEST(DocumentRecord, RowWithoutTypePagesAndVersionReadsWithTheirDefaults)
{
    const DocumentRecord d = readRecord<DocumentRecord>(
        QVariantMap{{"id", 3}, {"title", "Ali — rapor"}, {"createdAt", 5}});
    EXPECT_EQ(d.id, 3);
    EXPECT_EQ(d.docType, QStringLiteral("Belirsiz"));
    EXPECT_EQ(d.pageCount, 1);
    EXPECT_EQ(d.version, 1);
    EXPECT_FALSE(d.employeeId.has_value());
    EXPECT_FALSE(d.groupId.has_value());
    EXPECT_EQ(d.textContent, QString());
}

TEST(DocumentRecord, MapCarriesNoTrashColumns)
{
    FakeClock clock(1700000000000);
    // None of the times passed here becomes createdAt; that one comes from the clock, which must
    // be installed before this line.
    DocumentRecord d(QStringLiteral("Ayşe — sağlık"), QStringLiteral("/x/a.pdf"),
                     QStringLiteral("Sağlık Raporu"), QStringLiteral("a.pdf"),
                     QStringLiteral("metin"), 3, 1600000000000, 1631536000000, 7);
    EXPECT_EQ(d.createdAt, 1700000000000);
    EXPECT_EQ(d.version, 1);
    const RecordMap m = d.toMap();
    EXPECT_TRUE(m.value(u"id").isNull());
    EXPECT_TRUE(m.value(u"groupId").isNull());
    // The trash columns are left out altogether, not written as 0 or null, so a map made from a
    // record says nothing about its trash state.
    EXPECT_FALSE(m.contains(u"isDeleted"));
    EXPECT_FALSE(m.contains(u"deletedAt"));
    EXPECT_EQ(readRecord<DocumentRecord>(m), d);
}

TEST(DocumentRecord, JsonRoundTripKeepsVersionGroup)
{
    DocumentRecord d(QStringLiteral("t"), QStringLiteral("/p.pdf"), QStringLiteral("Fatura"),
                     QStringLiteral("p.pdf"), QString());
    d.id = 12;
    d.groupId = QStringLiteral("g12");
    d.version = 3;
    const QByteArray wire = QJsonDocument(d.toMap().toJson()).toJson();
    EXPECT_EQ(readRecord<DocumentRecord>(QJsonDocument::fromJson(wire).object()), d);
}
