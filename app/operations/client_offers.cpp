#include "operations/client_offers.h"

#include "data/data_repository.h"
#include "models/user_role.h"
#include "modules/department_access.h"
#include "providers/app_state.h"
#include "services/local_session_service.h"

namespace {

// The table in use: the built-in one unless a test put another in place.
const QList<ClientOffers::Entry>* g_override = nullptr;

const QList<ClientOffers::Entry>& builtInTable()
{
    using V = ClientOffers::Verdict;
    static const QList<ClientOffers::Entry> entries = [] {
        // A client may not write this machine's archive under the office's ids.
        const QString documents = AppState::kClientRefusal;
        return QList<ClientOffers::Entry>{
            // Sidebar destinations. The lists of site reports, projects, purchase requests, quotes
            // and purchase invoices are the office's and are only looked at from a client.
            {QStringLiteral("bugun"), V::offered, {}},
            {QStringLiteral("risk"), V::offered, {}},
            {QStringLiteral("denetim"), V::offered, {}},
            {QStringLiteral("belgeler"), V::offered, {}},
            // Mail intake: the confirmation cannot archive here, so an import would only move
            // the mailbox position past mail that never reaches the archive.
            {QStringLiteral("eposta"), V::hidden,
             QStringLiteral("E-postadan belge alma ofis bilgisayarında yapılır.")},
            {QStringLiteral("kisiler"), V::offered, {}},
            {QStringLiteral("ajanda"), V::offered, {}},
            {QStringLiteral("santiye"), V::readOnly, {}},
            {QStringLiteral("proje"), V::readOnly, {}},
            {QStringLiteral("stok"), V::offered, {}},
            {QStringLiteral("filo"), V::offered, {}},
            {QStringLiteral("satinalma"), V::readOnly, {}},
            {QStringLiteral("kasa"), V::offered, {}},
            {QStringLiteral("satis"), V::offered, {}},
            // The accounts are this machine's: under the office's person ids the list would show
            // other persons' balances. Its aging report and import go with it (below).
            {QStringLiteral("cari"), V::hidden, {}},
            // Papers are kept here while their persons and books are the office's.
            {QStringLiteral("ceksenet"), V::hidden,
             QStringLiteral("Çek/senet istemci bilgisayarda tutulamaz; bu işlemi ofis "
                            "bilgisayarında yapın.")},
            {QStringLiteral("teklif"), V::readOnly, {}},
            {QStringLiteral("alisfatura"), V::readOnly, {}},
            // Cash views: where the money is and the crisis projection read this machine's
            // books, accounts and papers, on a client too, and change nothing.
            {QStringLiteral("paranerede"), V::offered, {}},
            {QStringLiteral("nakitkriz"), V::offered, {}},
            // The office's requests, changed only by the technician's steps.
            {QStringLiteral("teknikservis"), V::readOnly, {}},
            {QStringLiteral("ekipman"), V::offered, {}},
            {QStringLiteral("puantaj"), V::offered, {}},
            {QStringLiteral("onay"), V::offered, {}},
            {QStringLiteral("kpi"), V::offered, {}},
            {QStringLiteral("saglikskoru"), V::offered, {}},
            {QStringLiteral("araclar"), V::offered, {}},
            {QStringLiteral("ayarlar"), V::offered, {}},

            // Cash.
            // A transfer moves money between this machine's books and the office's at once.
            {QStringLiteral("kasa.virman"), V::hidden,
             QStringLiteral("Virman istemci bilgisayarda yapılamaz; bu işlemi ofis bilgisayarında "
                            "yapın.")},
            // A movement would land here under an office person's id.
            {QStringLiteral("kasa.kisiBaglantisi"), V::hidden,
             QStringLiteral("Kayıt istemci bilgisayarda kişiye bağlanamaz; bu işlemi ofis "
                            "bilgisayarında yapın.")},
            // The office's receipts of a book are only looked at.
            {QStringLiteral("kasa.fisler"), V::readOnly, {}},

            // Recurring rules: kept here, posting into books that on a client are the office's.
            {QStringLiteral("kasa.tekrarlayanIslemler"), V::hidden,
             QStringLiteral("Tekrarlayan işlemler istemci bilgisayarda tanımlanamaz; bu işlemi "
                            "ofis bilgisayarında yapın.")},

            // Current accounts: a person's account page. The accounts live on each machine, and an
            // office person's id names another person's movements here.
            {QStringLiteral("cari.hesap"), V::hidden, {}},
            {QStringLiteral("cari.yaslandirma"), V::hidden, {}},
            // Imported movements would land here under the office's person ids.
            {QStringLiteral("cari.iceAktar"), V::hidden,
             QStringLiteral("Cari hesap içe aktarma istemci bilgisayarda yapılamaz; bu işlemi ofis "
                            "bilgisayarında yapın.")},

            // Documents: the office's documents are only looked at and opened.
            {QStringLiteral("belgeler.aktar"), V::hidden, documents},
            {QStringLiteral("belgeler.ata"), V::hidden, documents},
            {QStringLiteral("belgeler.cop"), V::hidden, documents},
            {QStringLiteral("belgeler.yeniSurum"), V::hidden, documents},
            {QStringLiteral("belgeler.surumler"), V::hidden, documents},
            {QStringLiteral("belgeler.tasi"), V::hidden, documents},
            // Classifying every document again rewrites this machine's archive, not the office's.
            {QStringLiteral("belgeler.siniflandir"), V::hidden, documents},

            // Document types, the audit and the statistics: the catalogue is this machine's own
            // setting on every machine; the audit, its report and the statistics read the
            // office's archive and persons.
            {QStringLiteral("belgeler.turler"), V::offered, {}},
            {QStringLiteral("belgeler.istatistik"), V::offered, {}},
            {QStringLiteral("denetim.rapor"), V::offered, {}},

            // Quotes: every quote write stays on the office machine; the list read from there
            // still goes out as CSV.
            {QStringLiteral("teklif.excelAktar"), V::offered, {}},

            // Purchasing: the price comparison would name the office requests' material ids
            // with this machine's stock.
            {QStringLiteral("satinalma.karsilastirma"), V::hidden, {}},

            // Projects: the page's sections kept in this machine's file (material usage,
            // unit-price items) would show another project's rows under an office project's id,
            // and the customer's current account is kept here under this machine's person ids.
            {QStringLiteral("proje.yerelBolumler"), V::hidden, {}},
            {QStringLiteral("proje.musteriCarisi"), V::hidden, {}},

            // Project money: the budget plan, the money cards, the invoices with their
            // collections and the reminder card live in this machine's file under the project's
            // id, which on a client is the office's.
            {QStringLiteral("proje.butce"), V::hidden, {}},
            {QStringLiteral("proje.faturalar"), V::hidden, {}},
            {QStringLiteral("proje.hatirlatma"), V::hidden, {}},

            // Progress payments, unit-price items and project templates: the page's payments,
            // items and template copies are this machine's rows under the project's id, which on a
            // client is the office's; the template screens are this machine's own everywhere.
            {QStringLiteral("proje.hakedis"), V::hidden, {}},
            {QStringLiteral("proje.pozListesi"), V::hidden, {}},
            {QStringLiteral("proje.sablonlar"), V::hidden, {}},
            {QStringLiteral("projeSablonlari"), V::offered, {}},

            // Technical service: a client opens a request as the technician's task view, not the
            // office's page; "Bugün Kim Nerede" and "Servis Gelir Raporu" read the office's books.
            {QStringLiteral("teknikservis.talepSayfasi"), V::hidden, {}},
            {QStringLiteral("teknikservis.raporlar"), V::hidden, {}},

            // Fleet: the drivers are the office's persons, whose ids a local vehicle never takes.
            {QStringLiteral("filo.surucu"), V::hidden, {}},

            // Agenda: the office's tasks, documents and planned visits, with the reminders ringing
            // here; a planned visit opens as the technician's task view, as in the service list.
            {QStringLiteral("ajanda.talepSayfasi"), V::hidden, {}},

            // Site diary: each office report's PDF and map stay offered on a client.
            {QStringLiteral("santiye.pdf"), V::offered, {}},
            {QStringLiteral("santiye.harita"), V::offered, {}},

            // Tools: on a client the import confirmation takes no document.
            {QStringLiteral("araclar.arsiveEkle"), V::hidden, documents},

            // Approval requests: filed from every machine for every role; on a client the office
            // lets only an owner's login decide, and the screen asks the same of its viewer.
            {QStringLiteral("onay.yeniTalep"), V::offered, {}},
            {QStringLiteral("onay.karar"), V::offered, {}},

            // Leave and performance: the records live on each machine while the workers are the
            // office's, so under an office person's id a client would show and change another
            // person's leave and reviews. The person sheet's rows go with the destinations.
            {QStringLiteral("izin"), V::hidden, {}},
            {QStringLiteral("performans"), V::hidden, {}},

            // Assignments and subcontractor crews: the items and crews live on each machine while
            // the workers and firms are the office's, so under an office person's id a client would
            // show and change another person's items or crew. The search's assignment results, the
            // person sheet's row and the overview's card go with the destinations.
            {QStringLiteral("zimmet"), V::hidden, {}},
            {QStringLiteral("taseron"), V::hidden, {}},

            // KPI panel and risk center: the persons are the office's, the figures this
            // machine's; what would join a local row to an office person or project id stays out.
            {QStringLiteral("kpi.cariBakiyeleri"), V::hidden, {}},
            {QStringLiteral("risk.cari"), V::hidden, {}},
            {QStringLiteral("risk.ceksenet"), V::hidden, {}},
            {QStringLiteral("risk.zimmet"), V::hidden, {}},
            {QStringLiteral("risk.izin"), V::hidden, {}},
            {QStringLiteral("risk.performans"), V::hidden, {}},
            {QStringLiteral("risk.taseron"), V::hidden, {}},
            {QStringLiteral("risk.proje"), V::hidden, {}},

            // Consistency check: it scans and repairs this machine's own cash entries, movements
            // and invoices, which on a client too are only this machine's.
            {QStringLiteral("ayarlar.tutarlilik"), V::offered, {}},

            // Waybills and contracts: kept in this machine's file while a client's persons are
            // the office's. A waybill is titled by its person, so the area is not offered; a
            // contract is kept without its counterparty ("İlgili Cari"), which is neither
            // offered nor shown.
            {QStringLiteral("irsaliye"), V::hidden,
             QStringLiteral("İrsaliyeler istemci bilgisayarda tutulamaz; bu işlemi ofis "
                            "bilgisayarında yapın.")},
            {QStringLiteral("sozlesme"), V::offered, {}},
            {QStringLiteral("sozlesme.cari"), V::hidden, {}},

            // Search: the other records come from this machine's database, while their pages on a
            // client would read the office's data under those ids.
            {QStringLiteral("arama.yerelKayitlar"), V::hidden, {}},
        };
    }();
    return entries;
}

const ClientOffers::Entry* entryFor(const QString& key)
{
    for (const ClientOffers::Entry& entry : ClientOffers::table()) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

const QList<ClientOffers::Entry>& ClientOffers::table()
{
    return g_override ? *g_override : builtInTable();
}

ClientOffers::Verdict ClientOffers::verdict(const QString& key)
{
    if (!isClient()) {
        return Verdict::offered;
    }
    const Entry* entry = entryFor(key);
    return entry ? entry->onClient : Verdict::offered;
}

QString ClientOffers::why(const QString& key)
{
    const Entry* entry = entryFor(key);
    return entry ? entry->why : QString();
}

bool ClientOffers::isClient()
{
    const auto repository = DataRepository::instance();
    return repository && repository->isRemote();
}

bool ClientOffers::canAccessModule(const QString& moduleId)
{
    const auto repository = DataRepository::instance();
    if (repository && repository->isRemote()) {
        return DepartmentAccess::canAccessModule(repository->department(), moduleId,
                                                 repository->role());
    }
    return LocalSessionService::instance().canAccessModule(moduleId);
}

std::optional<QString> ClientOffers::viewerDepartment()
{
    const auto repository = DataRepository::instance();
    if (repository && repository->isRemote()) {
        return repository->department();
    }
    const std::optional<AppUser>& user = LocalSessionService::instance().current();
    if (user && user->role == UserRole::personel) {
        return user->department;
    }
    return std::nullopt;
}

ClientOffers::ScopedTable::ScopedTable(QList<Entry> entries)
    : m_previous(g_override), m_entries(std::move(entries))
{
    g_override = &m_entries;
}

ClientOffers::ScopedTable::~ScopedTable()
{
    g_override = m_previous;
}
