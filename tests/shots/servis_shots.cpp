// Pictures of the technical service screens at a desktop's 1280×720, on fixed rows and a fixed
// clock, for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_servis_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/servis_checklist_sablonu.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"
#include "providers/app_state.h"
#include "screens/servis/checklist_sablonlari_screen.h"
#include "screens/servis/servis_gorev_detay_screen.h"
#include "screens/servis/servis_karlilik_raporu_screen.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "screens/servis/teknisyen_dagilim_screen.h"
#include "shots/shot_fixture.h"

namespace {

constexpr qint64 kHourMs = 3'600'000;

struct Firm {
    qint64 customer = 0;
    qint64 technician = 0;
};

Firm seedPeople(DatabaseHelper& db)
{
    Firm firm;
    firm.customer =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri")))
             .id;
    firm.technician =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Usta Ali"), QStringLiteral("calisan")))
             .id;
    return firm;
}

qint64 insertRequest(DatabaseHelper& db, ServisTalebi talep)
{
    return *db.service().insertServisTalebi(talep).id;
}

// A request of the customer, opened `agoHours` before noon.
ServisTalebi requestOf(const Firm& firm, ServisDurumu durum, qint64 agoHours)
{
    ServisTalebi talep(firm.customer);
    talep.durum = durum;
    talep.olusturmaTs = ShotFixture::today() - agoHours * kHourMs;
    return talep;
}

ServisTalebi fullRequest(const Firm& firm)
{
    ServisTalebi talep = requestOf(firm, ServisDurumu::atandi, 3);
    talep.oncelik = ServisOnceligi::acil;
    talep.teknisyenId = firm.technician;
    talep.cihazAciklama = QStringLiteral("Vexa Laptop");
    talep.sikayet = QStringLiteral("Açılmıyor, fan sesi var");
    talep.etiketler = {QStringLiteral("VIP"), QStringLiteral("Garanti")};
    talep.checklist = {ChecklistItem(QStringLiteral("Fan temizliği"), true),
                       ChecklistItem(QStringLiteral("Termal macun"), false)};
    talep.planlanmaTs = ShotFixture::inDays(1);
    talep.note = QStringLiteral("Arka kapı zili çalışmıyor.");
    return talep;
}

// The request with every field filled, as seeded last.
qint64 g_fullId = 0;

void seedRequests(DatabaseHelper& db)
{
    const Firm firm = seedPeople(db);
    g_fullId = insertRequest(db, fullRequest(firm));
    insertRequest(db, requestOf(firm, ServisDurumu::beklemede, 30));
    ServisTalebi started = requestOf(firm, ServisDurumu::devamEdiyor, 5);
    started.cihazAciklama = QStringLiteral("Kombi");
    insertRequest(db, started);
    ServisTalebi done = requestOf(firm, ServisDurumu::tamamlandi, 72);
    done.teknisyenId = firm.technician;
    done.iscilikUcreti = 750;
    done.tamamlanmaTs = ShotFixture::today() - 70 * kHourMs;
    insertRequest(db, done);
    insertRequest(db, requestOf(firm, ServisDurumu::iptal, 100));
}

void seedPeopleOnly(DatabaseHelper& db)
{
    seedPeople(db);
}

void seedRevenue(DatabaseHelper& db)
{
    const Firm firm = seedPeople(db);
    ServisTalebi done = requestOf(firm, ServisDurumu::tamamlandi, 240);
    done.teknisyenId = firm.technician;
    done.iscilikUcreti = 500;
    done.tamamlanmaTs = done.olusturmaTs + 2 * kHourMs;
    const qint64 id = insertRequest(db, done);
    StokMalzeme malzeme(QStringLiteral("Fan"));
    malzeme.unit = QStringLiteral("adet");
    malzeme.salePrice = 100;
    const qint64 malzemeId = *db.stock().insertStokMalzeme(malzeme).id;
    db.service().insertServisParcaKullanimi(ServisParcaKullanimi(id, malzemeId, 2, 100));
}

void seedDistribution(DatabaseHelper& db)
{
    const Firm firm = seedPeople(db);
    ServisTalebi planned = requestOf(firm, ServisDurumu::atandi, 2);
    planned.teknisyenId = firm.technician;
    planned.planlanmaTs = ShotFixture::today() + 2 * kHourMs;
    planned.cihazAciklama = QStringLiteral("Split Klima");
    insertRequest(db, planned);
    ServisTalebi nobody = requestOf(firm, ServisDurumu::beklemede, 1);
    nobody.planlanmaTs = ShotFixture::today() - 2 * kHourMs;
    nobody.cihazAciklama = QStringLiteral("Jeneratör");
    insertRequest(db, nobody);
}

void seedTemplates(DatabaseHelper& db)
{
    ServisChecklistSablonu klima(
        QStringLiteral("Klima Bakımı"),
        {QStringLiteral("Filtre temizliği"), QStringLiteral("Gaz ölçümü")});
    klima.tahminiSureDk = 45;
    klima.onerilenFiyat = 249.9;
    db.service().insertServisChecklistSablonu(klima);
    db.service().insertServisChecklistSablonu(
        ServisChecklistSablonu(QStringLiteral("Kombi Kontrolü"), {QStringLiteral("Basınç")}));
}

void none(DatabaseHelper&) {}

// Selection on, with the first card ticked.
void selectFirst(QWidget* page)
{
    page->findChild<QToolButton*>(QStringLiteral("selectionModeButton"))->click();
    auto* list = page->findChild<QListView*>(QStringLiteral("servisList"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
}

// The form scrolled to its end, where its own "Kaydet" is.
void scrollToEnd(QWidget* page)
{
    for (QScrollArea* scroll : page->findChildren<QScrollArea*>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
}

// The editor's first read fails: its templates are gone.
void seedBrokenTemplates(DatabaseHelper& db)
{
    seedRequests(db);
    db.database().execute(QStringLiteral("DROP TABLE servis_checklist_sablonlari"));
}

ServisTalebi storedFull()
{
    return *DatabaseHelper::instance().service().getServisTalebi(g_fullId);
}

const PageShot kShots[] = {
    {"servis_list", &seedRequests, [](AppState& s) { return new ServisTalepleriScreen(s); },
     loaded<ServisTalepleriScreen>()},
    {"servis_list_selecting", &seedRequests,
     [](AppState& s) { return new ServisTalepleriScreen(s); }, loaded<ServisTalepleriScreen>(),
     &selectFirst},
    {"servis_list_empty", &none, [](AppState& s) { return new ServisTalepleriScreen(s); },
     loaded<ServisTalepleriScreen>()},
    {"servis_editor_new", &seedPeopleOnly,
     [](AppState&) { return new ServisTalebiEditor(std::nullopt, std::nullopt); },
     loaded<ServisTalebiEditor>()},
    {"servis_editor_stored", &seedRequests,
     [](AppState&) { return new ServisTalebiEditor(storedFull(), std::nullopt); },
     loaded<ServisTalebiEditor>()},
    {"servis_editor_stored_end", &seedRequests,
     [](AppState&) { return new ServisTalebiEditor(storedFull(), std::nullopt); },
     loaded<ServisTalebiEditor>(), &scrollToEnd},
    {"servis_editor_failed", &seedBrokenTemplates,
     [](AppState&) { return new ServisTalebiEditor(storedFull(), std::nullopt); },
     [](QWidget* page) { return page->findChild<QWidget*>(QStringLiteral("editorLoadError")); }},
    {"servis_editor_similar", &seedRequests,
     [](AppState&) { return new ServisTalebiEditor(std::nullopt, storedFull()); },
     loaded<ServisTalebiEditor>()},
    {"servis_detail", &seedRequests,
     [](AppState& s) { return new ServisTalebiDetailScreen(s, *storedFull().id); },
     loaded<ServisTalebiDetailScreen>()},
    {"servis_task_view", &seedRequests,
     [](AppState&) {
         return new ServisGorevDetayScreen(storedFull(), QStringLiteral("Vexa Laptop"),
                                           QStringLiteral("Ayşe Kaya"));
     },
     [](QWidget*) { return true; }},
    {"servis_revenue", &seedRevenue, [](AppState&) { return new ServisKarlilikRaporuScreen; },
     loaded<ServisKarlilikRaporuScreen>()},
    {"servis_revenue_empty", &none, [](AppState&) { return new ServisKarlilikRaporuScreen; },
     loaded<ServisKarlilikRaporuScreen>()},
    {"servis_distribution", &seedDistribution,
     [](AppState& s) { return new TeknisyenDagilimScreen(s); }, loaded<TeknisyenDagilimScreen>()},
    {"servis_distribution_empty", &none, [](AppState& s) { return new TeknisyenDagilimScreen(s); },
     loaded<TeknisyenDagilimScreen>()},
    {"servis_templates", &seedTemplates, [](AppState&) { return new ChecklistSablonlariScreen; },
     loaded<ChecklistSablonlariScreen>()},
    {"servis_templates_empty", &none, [](AppState&) { return new ChecklistSablonlariScreen; },
     loaded<ChecklistSablonlariScreen>()},
};

class ServisShots : public PageShots {};

TEST_P(ServisShots, Take)
{
    takeShot();
}

INSTANTIATE_TEST_SUITE_P(Screens, ServisShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
