#include <QStringList>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "support/test_environment.h"

class SchemaTablesTest : public TestEnvironment {};

TEST_F(SchemaTablesTest, NewFileHoldsTheFortyEightTablesInOrder)
{
    const QStringList expected = {
        "employees", "documents", "attendance", "advances", "activity_log", "cash_entries",
        "cash_books", "recurring_rules", "salary_payments", "tasks", "site_reports", "receipts",
        "app_users", "cari_hareketleri", "leave_records", "performance_reviews", "projects",
        "vehicles", "arac_bakimlari", "sticky_notes", "zimmet_kayitlari", "teklifler",
        "teklif_kalemleri", "hakedisler", "poz_kalemleri", "proje_butce_kalemleri",
        "proje_sablonlari", "proje_sablon_kalemleri", "proje_sablon_poz_kalemleri",
        "metraj_girisleri", "cari_mutabakat", "faturalar", "stok_malzemeleri",
        "stok_hareketleri", "cek_senet", "onay_talepleri", "taseron_calisanlari", "sozlesmeler",
        "irsaliyeler", "alis_faturalari", "alis_faturasi_kalemleri", "satin_alma_talepleri",
        "satislar", "satis_kalemleri", "ekipmanlar", "servis_talepleri",
        "servis_parca_kullanimlari", "servis_checklist_sablonlari"};
    SqliteDatabase& db = DatabaseHelper::instance().database();
    QStringList actual;
    for (const RecordMap& row :
         db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                "NOT LIKE 'sqlite_%' ORDER BY rowid"))) {
        actual.append(row.value(u"name").toString());
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(db.userVersion(), 60);
}
