/*
 * Searches hand-built records of eight kinds for one word and compares the whole answer, order
 * included. The single test fills a Sources value, passes it to GlobalSearchService::search and
 * flattens the results to text, so that one list comparison covers kind, title and subtitle.
 * Projects, quotes, assignments and cheques refer to persons by id, and ids without a person are
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include "services/global_search_service.h"

namespace {

Employee person(qint64 id, const char* name, const char* role)
{
    Employee e(QString::fromUtf8(name), QString::fromLatin1(role));
    e.id = id;
    return e;
}

QStringList shown(const QList<GlobalSearchResult>& results)
{
    QStringList lines;
    for (const GlobalSearchResult& r : results) {
        // The kind is written as its enum number, so reordering the enum changes the expected
        // lines. Title and subtitle go into one arg call, which fills both places in a single
        // pass; a %3 inside a title would stay as text.
        lines.append(QStringLiteral("%1|%2|%3").arg(int(r.kind)).arg(r.title, r.subtitle));
    }
    return lines;
}

TEST(GlobalSearchServiceTest, FindsEachKindInItsOrderWithItsSubtitle)
{
    GlobalSearchService::Sources s;
    s.persons = {person(1, "Yıldız İnşaat", "musteri"), person(2, "Yıldız Nalbur", "tedarikci"),
                 person(3, "Yıldız Usta", "calisan")};
    Project project(QStringLiteral("Yıldız Sitesi"), 1);
    project.status = ProjectStatus::beklemede;
    Project orphan(QStringLiteral("Yıldız Depo"), std::nullopt);
    s.projects = {project, orphan};
    Teklif known(1, 100, 0);
    known.status = TeklifDurumu::kabulEdildi;
    // Person 99 is not in the list, so this quote has no name to match and is absent from the
    // expected lines.
    Teklif unknownCustomer(99, 100, 0);
    s.quotes = {known, unknownCustomer};
    // Matched through its holder, person 3 Yıldız Usta, as the title Baret does not contain the
    // word.
    ZimmetKaydi helmet(3, QStringLiteral("Baret"), 1, 0, {});
    ZimmetKaydi lost(42, QStringLiteral("Yıldız matkap"), 1, 0, {});
    lost.status = ZimmetDurumu::kayip;
    s.assignments = {helmet, lost};
    StokMalzeme cable;
    cable.name = QStringLiteral("Yıldız kablo");
    s.materials = {cable};
    CekSenet byBank(CekSenetYon::alinan, CekSenetTuru::senet, 77, 10, 0,
                    QStringLiteral("Yıldız Bankası"), {});
    CekSenet byPerson(CekSenetYon::alinan, CekSenetTuru::cek, 2, 10, 0, {}, {});
    s.cheques = {byBank, byPerson};
    CashBook bank;
    bank.name = QStringLiteral("Yıldız Hesabı");
    bank.isBank = true;
    s.books = {bank};
    Vehicle truck;
    truck.name = QStringLiteral("Kamyon");
    truck.brandModel = QStringLiteral("YILDIZ 3000");
    s.vehicles = {truck};

    EXPECT_EQ(shown(GlobalSearchService::search(QStringLiteral("yildiz"), s)),
              (QStringList{
                  QStringLiteral("0|Yıldız İnşaat|Cari Hesap · Müşteri"),
                  QStringLiteral("0|Yıldız Nalbur|Cari Hesap · Tedarikçi"),
                  QStringLiteral("1|Yıldız Sitesi|Proje · Yıldız İnşaat · Beklemede"),
                  QStringLiteral("1|Yıldız Depo|Proje · Aktif"),
                  QStringLiteral("2|Yıldız İnşaat|Teklif · Kabul Edildi"),
                  QStringLiteral("3|Baret|Zimmet · Yıldız Usta · Zimmette"),
                  QStringLiteral("3|Yıldız matkap|Zimmet · Bilinmeyen · Kayıp"),
                  QStringLiteral("4|Yıldız kablo|Stok/Malzeme"),
                  QStringLiteral("5|Bilinmeyen kişi|Çek/Senet · Senet"),
                  QStringLiteral("5|Yıldız Nalbur|Çek/Senet · Çek"),
                  QStringLiteral("6|Yıldız Hesabı|Kasa · Banka Hesabı"),
                  QStringLiteral("7|Kamyon|Araç/Makine · YILDIZ 3000"),
              }));
    EXPECT_TRUE(GlobalSearchService::search(QStringLiteral(" ?! "), s).isEmpty());
}
}  // namespace
