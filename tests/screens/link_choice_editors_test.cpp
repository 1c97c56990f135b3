/*
 * Checks that an editor opened on a record whose link is missing from its drop-down shows that
 * link, writes it back unchanged when the user leaves it alone, and replaces it when another entry
 * is picked. Each case is a struct of four static functions, which linkCase packs into a LinkCase;
 * one parameterized test runs them in the order store, open, save, link. The functions share the
 * fixture's ids: store fills them in, the others and the test read them. Pages are pushed on the
 * stack and save by their own button, while dialogs only hand back a record that the case passes
 * to the matching operation. The result is read from the database, not from the editor.
 */
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

#include "db/database_helper.h"
#include "operations/cash_operations.h"
#include "operations/cek_senet_operations.h"
#include "operations/proje_sablon_operations.h"
#include "operations/project_money_operations.h"
#include "operations/purchasing_operations.h"
#include "operations/recurring_rule_operations.h"
#include "operations/settings_operations.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/ceksenet/cek_senet_status_dialog.h"
#include "screens/ekipman/ekipman_editor.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/project_money_dialogs.h"
#include "screens/projects/projects_fixture.h"
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/recurring/recurring_rule_dialog.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/settings/user_link_dialog.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/teklif/teklif_editor.h"
#include "support/choice_keys.h"

namespace {

// LinkCase names the fixture in its function types and the fixture takes LinkCase as its
// parameter, so one of them has to be declared ahead. References need no more than the name.
class LinkEditorsTest;

// An editor opened on a record whose link the list no longer offers.
struct LinkCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // The choice, what it shows for the kept link, and the offered entry picked instead.
    const char* choice;
    // Compared with the box's current text, so it is the exact wording, not a part of it.
    const char* shown;
    // Serves twice: the test waits for this text to appear in the box before it checks anything,
    // and picks it in the second pass.
    const char* other;
    // Stores the record, the record its link names (`unlisted`) and an offered one (`offered`).
    std::function<void(LinkEditorsTest&)> store;
    // Called once for each pass, so it has to read the record from the database again instead of
    // keeping a copy from store.
    std::function<QWidget*(LinkEditorsTest&)> open;
    // Saves as the user does: the page's button, or the dialog's and then its screen's write.
    std::function<void(LinkEditorsTest&, QWidget*)> save;
    // The link as the database holds it now.
    std::function<std::optional<qint64>(LinkEditorsTest&)> link;
    // A friend defined here is found by GoogleTest through the argument's type; failures then show
    // the case's name instead of its bytes.
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

// The cases reach the fixture's database, state, window and persons.
class LinkEditorsTest : public ProjectsFixture, public testing::WithParamInterface<LinkCase> {
public:
    using ProjectsFixture::db;
    using ProjectsFixture::person;
    using ProjectsFixture::state;
    using ProjectsFixture::window;

    qint64 projectId(const QString& name) { return *project(name).id; }
    qint64 material(const QString& name)
    {
        return *db().stock().insertStokMalzeme(StokMalzeme(name)).id;
    }
    qint64 book(const QString& name, bool bank = false)
    {
        // The flag is set on the object before the insert, as the constructor call takes just the
        // name. Cases that need a bank account pass true.
        CashBook typed(name);
        typed.isBank = bank;
        return db().cash().insertCashBook(typed);
    }
    // Deletes a row behind the records that name it.
    void forget(const char* table, qint64 id)
    {
        // The id is bound, but a table name cannot be, so it goes into the text. Plain SQL touches
        // this one table and leaves the records that name the row to the schema.
        db().database().execute(
            QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
    }
    // Valid only in cases whose offered id is a material; the result is dereferenced without a
    // check.
    StokMalzeme offeredMaterial() { return *db().stock().getStokMalzeme(offered); }
    CashBook offeredBook()
    {
        // Searches the whole list for the offered id, because the dialogs want the full book and
        // not its id.
        for (const CashBook& each : db().cash().getCashBooks()) {
            if (each.id == offered) {
                return each;
            }
        }
        // Reached when no book has the offered id. The dialog then gets a blank book, and the test
        // fails while waiting for the offered name.
        return CashBook();
    }

    QWidget* page(QWidget* editor)
    {
        // The push puts the editor on top of the stack, which is what leave later checks against.
        push(editor);
        return editor;
    }
    QWidget* open(QWidget* shown)
    {
        // Deletes the dialog of the previous pass. The dialogs also have the fixture's window as
        // their parent; this member belongs to the derived class, so it is destroyed before the
        // window and takes the dialog off the parent's list, and nothing is deleted twice.
        dialog.reset(shown);
        // show returns at once, whereas exec would block the test in the dialog's own loop.
        shown->show();
        return shown;
    }
    void leave(QWidget* editor, const char* button)
    {
        // A save may close the page and delete it, so the editor is watched through a QPointer. A
        // raw pointer could not tell a deleted page from a live one.
        const QPointer<QWidget> shown(editor);
        findIn<QPushButton>(editor, button)->click();
        // Either outcome counts as left: the page is destroyed, or it is no longer on top. A
        // failed ASSERT returns from this helper alone, so the test still goes on to compare the
        // link.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown || stack->top() != shown; }));
    }
    template <class Dialog>
    Dialog& accepted(QWidget* shown, const char* button)
    {
        // The click is handled synchronously, so the result can be read on the next line.
        findIn<QPushButton>(shown, button)->click();
        // An input the dialog refuses leaves the result at Rejected. EXPECT is needed here, since
        // ASSERT works only in functions that return void.
        EXPECT_EQ(static_cast<QDialog*>(shown)->result(), QDialog::Accepted);
        // The cast is unchecked: Dialog has to be the very type that the case's open created. The
        // reference stays good until the next open, because accepting a dialog hides it and the
        // unique_ptr still holds it.
        return *static_cast<Dialog*>(shown);
    }

    // The id expected after the first pass, when nothing was picked.
    qint64 unlisted = 0;
    // The id expected after the second pass.
    qint64 offered = 0;
    // The row that a case finds its data by. It is the edited record itself for a vehicle or a
    // cheque, but the parent for lines: the project of a budget line, the book of a cash entry.
    // Cases that read with first() leave it at 0.
    qint64 record = 0;
    // A second project, set by BudgetCase alone, from whose side the reserved quantity is asked.
    qint64 elsewhere = 0;
    std::unique_ptr<QWidget> dialog;
};

// Milliseconds since the epoch. The moment is 10:00 in UTC, so it falls on the same calendar day
// in zones from UTC-10 to UTC+13.
constexpr qint64 kDay = 1772618400000;  // 4 March 2026, noon

// Purchase request: its supplier is a customer now.
struct SupplierCase {
    static void store(LinkEditorsTest& f)
    {
        // The person is stored with the other role from the start. For the editor this is the same
        // as a supplier whose role was changed after the request was made.
        f.unlisted = f.person(QStringLiteral("Eski Tedarikçi"), QStringLiteral("musteri"));
        f.offered = f.person(QStringLiteral("Beton Ltd."), QStringLiteral("tedarikci"));
        SatinAlmaTalebi talep(QStringLiteral("Kum"), 3, QStringLiteral("ton"));
        talep.supplierId = f.unlisted;
        talep.createdAt = kDay;
        f.db().site().insertSatinAlmaTalebi(talep);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // first() counts on the request stored above being the one in the table. The suppliers
        // come from the state, which the test loads after store has run.
        return f.page(new SatinAlmaEditor(*f.state, f.db().site().getSatinAlmaTalepleri().first()));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "satinAlmaSave"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        // Read afresh, so a choice that changed in the editor but was not written is noticed.
        return f.db().site().getSatinAlmaTalepleri().first().supplierId;
    }
};

// Budget line: its material is not in the drop-down; what other projects see reserved follows
// the line's material.
struct BudgetCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.material(QStringLiteral("Çimento"));
        f.offered = f.material(QStringLiteral("Kum"));
        f.record = f.projectId(QStringLiteral("Villa"));
        // Holds no budget line of its own; it only gives the reservation query a project to leave
        // out.
        f.elsewhere = f.projectId(QStringLiteral("Okul"));
        // The quantity 4 is the number that the check in link looks for.
        f.db().projects().insertProjeButceKalemi(ProjeButceKalemi(
            f.record, f.unlisted, QStringLiteral("Çimento"), QStringLiteral("torba"), 4, 45));
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // Just the offered material is handed over. The line's own material still exists in stock,
        // yet the dialog has no entry for it.
        return f.open(new ButceKalemiDialog(
            f.db().projects().getProjeButceKalemleriByProject(f.record).first(),
            {f.offeredMaterial()}, &f.window));
    }
    static void save(LinkEditorsTest& f, QWidget* shown)
    {
        // The dialog writes nothing itself: its record goes to the operation. waitFor runs the
        // event loop until the coroutine is done, so link sees the finished write.
        QCoro::waitFor(ProjectMoneyOperations::saveButceKalemi(
            f.accepted<ButceKalemiDialog>(shown, "butceSave").record()));
    }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        const ProjeButceKalemi line =
            f.db().projects().getProjeButceKalemleriByProject(f.record).first();
        // Both materials are asked for, so a reservation left behind on the old one is caught as
        // well. With the link kept, the unlisted material gives 4 and the offered one 0; after the
        // pick it is 0 and 4.
        for (const qint64 material : {f.unlisted, f.offered}) {
            EXPECT_EQ(f.db().stock().getPlanlananMiktarDigerProjelerde(material, f.elsewhere),
                      line.stokMalzemeId == material ? 4.0 : 0.0);
        }
        return line.stokMalzemeId;
    }
};

// Project template line: its material is not in the drop-down.
struct TemplateLineCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.material(QStringLiteral("Çimento"));
        f.offered = f.material(QStringLiteral("Kum"));
        // The id of the template and not of the line: open and link reach the line through its
        // parent.
        f.record =
            *f.db()
                 .projects()
                 .insertProjeSablonu(ProjeSablonu(QStringLiteral("Villa"), BusinessType::insaat))
                 .id;
        f.db().projects().insertProjeSablonKalemi(ProjeSablonKalemi(
            f.record, f.unlisted, QStringLiteral("Çimento"), QStringLiteral("torba"), 2, 45));
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // The line names a stored material that is left out of the list given here, so the dialog
        // cannot take its name from there.
        return f.open(
            new SablonKalemiDialog(f.db().projects().getProjeSablonKalemleri(f.record).first(),
                                   {f.offeredMaterial()}, &f.window));
    }
    static void save(LinkEditorsTest& f, QWidget* shown)
    {
        // As with the budget line, the dialog only yields the record and the operation stores it.
        QCoro::waitFor(ProjeSablonOperations::saveKalem(
            f.accepted<SablonKalemiDialog>(shown, "sablonKalemSave").record()));
    }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().projects().getProjeSablonKalemleri(f.record).first().stokMalzemeId;
    }
};

// Purchase invoice line: its material is not in the drop-down.
struct InvoiceLineCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.material(QStringLiteral("Çimento"));
        f.offered = f.material(QStringLiteral("Kum"));
        // An invoice needs a supplier and a line needs an invoice, so both are stored before it.
        // This supplier has the fitting role; the material is the only odd link.
        const qint64 supplier = f.person(QStringLiteral("Beton Ltd."), QStringLiteral("tedarikci"));
        f.record = *f.db().trade().insertAlisFaturasi(AlisFaturasi(supplier, 90, kDay)).id;
        AlisFaturasiKalemi line(f.record, QStringLiteral("Çimento"), 2, 45);
        // The constructor call takes no material, so the link is set separately before the insert.
        line.stokMalzemeId = f.unlisted;
        f.db().trade().insertAlisFaturasiKalemi(line);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.open(
            new AlisFaturasiKalemiDialog(f.db().trade().getAlisFaturasiKalemleri(f.record).first(),
                                         true, {f.offeredMaterial()}, &f.window));
    }
    static void save(LinkEditorsTest& f, QWidget* shown)
    {
        // record() must carry the material id even when the box has no entry for it; otherwise the
        // first pass would write the line back without its link.
        QCoro::waitFor(AlisFaturasiOperations::saveKalem(
            f.accepted<AlisFaturasiKalemiDialog>(shown, "alisKalemSave").record()));
    }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().trade().getAlisFaturasiKalemleri(f.record).first().stokMalzemeId;
    }
};

// Site report: its project was deleted; the report's site name stands for it.
struct SiteReportCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.projectId(QStringLiteral("Villa"));
        f.offered = f.projectId(QStringLiteral("Okul"));
        // The site name differs from the project's name "Villa". The test expects "Villa
        // Şantiyesi" in the box, so it can tell the report's own text from the project's name.
        SiteReport report(QStringLiteral("Villa Şantiyesi"), kDay, QString(), {},
                          QStringLiteral("Kaba inşaat"));
        report.projectId = f.unlisted;
        report.createdAt = kDay;
        f.db().site().insertSiteReport(report);
        // Deleted after the report is stored, so that the report's link names a project that is
        // gone.
        f.forget("projects", f.unlisted);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // The project list comes from the state, and the test loads that after the deletion, so
        // the deleted project cannot be in it.
        return f.page(new SiteReportEditor(*f.state, f.db().site().getSiteReports().first()));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "barSaveButton"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().site().getSiteReports().first().projectId;
    }
};

// Contract: its counterparty is a worker now.
struct ContractCase {
    static void store(LinkEditorsTest& f)
    {
        // The contract below is of the customer kind, so a person stored as a worker does not
        // belong in its list, while the offered customer does.
        f.unlisted = f.person(QStringLiteral("Eski Müşteri"), QStringLiteral("calisan"));
        f.offered = f.person(QStringLiteral("Acar Ltd."), QStringLiteral("musteri"));
        Sozlesme sozlesme(QStringLiteral("Bakım"), SozlesmeTuru::musteri);
        sozlesme.employeeId = f.unlisted;
        sozlesme.startDate = kDay;
        sozlesme.createdAt = kDay;
        f.db().site().insertSozlesme(sozlesme);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.page(new SozlesmeEditor(*f.state, f.db().site().getSozlesmeler().first()));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "barSaveButton"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        // Still the worker's id after the first pass: saving must not drop a counterparty because
        // the role no longer fits.
        return f.db().site().getSozlesmeler().first().employeeId;
    }
};

// Waybill: its project was deleted.
struct WaybillCase {
    static void store(LinkEditorsTest& f)
    {
        // The supplier fits the direction of the waybill, which leaves the project as the only
        // link out of place.
        const qint64 supplier = f.person(QStringLiteral("Beton Ltd."), QStringLiteral("tedarikci"));
        f.unlisted = f.projectId(QStringLiteral("Villa"));
        f.offered = f.projectId(QStringLiteral("Okul"));
        Irsaliye irsaliye(IrsaliyeYon::alis, supplier, kDay);
        irsaliye.projectId = f.unlisted;
        irsaliye.createdAt = kDay;
        f.db().trade().insertIrsaliye(irsaliye);
        // Unlike the site report, the waybill is given no text that could stand for the project,
        // so the box is expected to show "Listede yok".
        f.forget("projects", f.unlisted);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.page(new IrsaliyeEditor(*f.state, f.db().trade().getIrsaliyeler().first()));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "barSaveButton"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().trade().getIrsaliyeler().first().projectId;
    }
};

// Waybill: its supplier is a customer now.
struct WaybillPersonCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.person(QStringLiteral("Eski Tedarikçi"), QStringLiteral("musteri"));
        f.offered = f.person(QStringLiteral("Beton Ltd."), QStringLiteral("tedarikci"));
        // The same editor as in the case before, with the person as the stale link. The person's
        // row still exists, so the name can be shown.
        Irsaliye irsaliye(IrsaliyeYon::alis, f.unlisted, kDay);
        irsaliye.createdAt = kDay;
        f.db().trade().insertIrsaliye(irsaliye);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.page(new IrsaliyeEditor(*f.state, f.db().trade().getIrsaliyeler().first()));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "barSaveButton"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().trade().getIrsaliyeler().first().employeeId;
    }
};

// Customer equipment: its owner was deleted.
struct EquipmentCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.person(QStringLiteral("Eski Müşteri"), QStringLiteral("musteri"));
        f.offered = f.person(QStringLiteral("Acar Ltd."), QStringLiteral("musteri"));
        Ekipman ekipman(f.unlisted, QStringLiteral("Kombi"));
        ekipman.createdAt = kDay;
        // The id is kept, so open and link fetch exactly this row and do not depend on what else
        // the table holds.
        f.record = *f.db().service().insertEkipman(ekipman).id;
        // Customers, suppliers and workers share the employees table. With the row gone there is
        // no name left to show, and "Listede yok" is expected.
        f.forget("employees", f.unlisted);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.page(new EkipmanEditor(f.db().service().getEkipman(f.record)));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "barSaveButton"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        // Dereferenced without a check: the equipment itself must outlive its owner's deletion.
        return f.db().service().getEkipman(f.record)->customerId;
    }
};

// Vehicle: its driver is a customer now.
struct VehicleCase {
    static void store(LinkEditorsTest& f)
    {
        // A customer cannot be picked as a driver; the offered person below is stored as a worker
        // and can.
        f.unlisted = f.person(QStringLiteral("Eski Şoför"), QStringLiteral("musteri"));
        f.offered = f.person(QStringLiteral("Zeynep Kaya"), QStringLiteral("calisan"));
        Vehicle vehicle(QStringLiteral("06 AA 1"));
        vehicle.assignedDriverId = f.unlisted;
        vehicle.createdAt = kDay;
        f.record = *f.db().service().insertVehicle(vehicle).id;
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // The editor gets the stored vehicle by id and its drivers through the state.
        return f.page(new VehicleEditor(*f.state, f.db().service().getVehicle(f.record)));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "barSaveButton"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().service().getVehicle(f.record)->assignedDriverId;
    }
};

// Project: its manager is a customer now.
struct ProjectManagerCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.person(QStringLiteral("Eski Müdür"), QStringLiteral("musteri"));
        f.offered = f.person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
        Project villa(QStringLiteral("Villa"), std::nullopt);
        // Set on the object before the insert, as the constructor call leaves the manager open.
        villa.managerId = f.unlisted;
        villa.createdAt = kDay;
        f.record = *f.db().projects().insertProject(villa).id;
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.page(new ProjectEditor(*f.state, f.db().projects().getProject(f.record)));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "barSaveButton"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        // The expected id is a customer's after the first pass and the worker's after the second.
        return f.db().projects().getProject(f.record)->managerId;
    }
};

// Quote: its customer is a supplier now.
struct QuoteCase {
    static void store(LinkEditorsTest& f)
    {
        // The reverse of the purchase request: here the stored person is a supplier where the list
        // wants customers.
        f.unlisted = f.person(QStringLiteral("Eski Müşteri"), QStringLiteral("tedarikci"));
        f.offered = f.person(QStringLiteral("Acar Ltd."), QStringLiteral("musteri"));
        Teklif teklif(f.unlisted, 1000, kDay);
        teklif.createdAt = kDay;
        f.db().trade().insertTeklif(teklif);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.page(new TeklifEditor(*f.state, f.db().trade().getTeklifler().first()));
    }
    // This page saves through its own button name; leave then waits for the page to go, as with
    // the other pages.
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "teklifSaveTop"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().trade().getTeklifler().first().customerId;
    }
};

// Service request: its equipment is another customer's.
struct ServiceRequestCase {
    static void store(LinkEditorsTest& f)
    {
        const qint64 customer = f.person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
        const qint64 neighbour = f.person(QStringLiteral("Acar Ltd."), QStringLiteral("musteri"));
        // This equipment exists and was not changed. It falls out of the list only because its
        // owner is not the customer of the request.
        f.unlisted =
            *f.db().service().insertEkipman(Ekipman(neighbour, QStringLiteral("Klima"))).id;
        // Belongs to the customer of the request, and is therefore the entry the box should offer.
        f.offered = *f.db().service().insertEkipman(Ekipman(customer, QStringLiteral("Kombi"))).id;
        ServisTalebi talep(customer);
        talep.ekipmanId = f.unlisted;
        talep.sikayet = QStringLiteral("Su akıtıyor");
        talep.olusturmaTs = kDay;
        f.record = *f.db().service().insertServisTalebi(talep).id;
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // The editor is given no list, so it has to find the customer's equipment itself; the
        // test's wait for the offered text covers that.
        return f.page(
            new ServisTalebiEditor(f.db().service().getServisTalebi(f.record), std::nullopt));
    }
    static void save(LinkEditorsTest& f, QWidget* editor) { f.leave(editor, "saveAction"); }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().service().getServisTalebi(f.record)->ekipmanId;
    }
};

// Cash entry: its project is not among those handed over.
struct CashEntryCase {
    static void store(LinkEditorsTest& f)
    {
        // Entries are read by book, so record holds the book's id and not the entry's.
        f.record = f.book(QStringLiteral("Merkez"));
        f.unlisted = f.projectId(QStringLiteral("Villa"));
        f.offered = f.projectId(QStringLiteral("Okul"));
        CashEntry entry(f.record, 100, false, QStringLiteral("Nalbur"));
        entry.projectId = f.unlisted;
        entry.ts = kDay;
        f.db().cash().insertCash(entry);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // The dialog gets its projects from the caller and not from the state. "Villa" is still in
        // the database, but the list names only "Okul".
        return f.open(new CashEntryDialog(f.db().cash().getCashEntries(f.record).first(), false, {},
                                          {*f.db().projects().getProject(f.offered)}, &f.window));
    }
    static void save(LinkEditorsTest& f, QWidget* shown)
    {
        // The whole entry is written back, so a project the dialog could not name has to survive
        // in record().
        QCoro::waitFor(
            CashOperations::saveEntry(f.accepted<CashEntryDialog>(shown, "entrySave").record()));
    }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().cash().getCashEntries(f.record).first().projectId;
    }
};

// Cheque: collected into a book that is no bank account.
struct ChequeCase {
    static void store(LinkEditorsTest& f)
    {
        const qint64 customer = f.person(QStringLiteral("Acar Ltd."), QStringLiteral("musteri"));
        f.unlisted = f.book(QStringLiteral("Merkez"));
        // Passing true makes this book a bank account, the one difference in kind between the two
        // books.
        f.offered = f.book(QStringLiteral("Ziraat"), true);
        CekSenet paper(CekSenetYon::alinan, CekSenetTuru::cek, customer, 500, kDay, QString(),
                       QString());
        // Stored as already collected, together with the book it was collected into, so the dialog
        // opens on a cheque that has a book to keep.
        paper.status = CekSenetDurumu::tahsilEdildi;
        paper.bookId = f.unlisted;
        paper.createdAt = kDay;
        f.record = *f.db().cari().insertCekSenet(paper).id;
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        return f.open(new CekSenetStatusDialog(f.db().cari().getCekSenetler().first(),
                                               {f.offeredBook()}, &f.window));
    }
    static void save(LinkEditorsTest& f, QWidget* shown)
    {
        // Held as a reference because two values are read from it. The dialog is accepted but not
        // yet destroyed, so both can still be read.
        auto& dialog = f.accepted<CekSenetStatusDialog>(shown, "cekStatusSave");
        // Takes the status and the book instead of a whole record. In the first pass bookId() has
        // to give back the book that is missing from the list.
        QCoro::waitFor(
            CekSenetOperations::changeStatus(f.record, dialog.status(), dialog.bookId()));
    }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().cari().getCekSenetler().first().bookId;
    }
};

// Recurring rule: its book is not among those handed over.
struct RecurringRuleCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.book(QStringLiteral("Merkez"));
        f.offered = f.book(QStringLiteral("Ziraat"), true);
        // The rule is stored with the book that open leaves out of the list.
        RecurringRule rule(QStringLiteral("Kira"), 5000, false, f.unlisted, QString(), 3, kDay,
                           std::nullopt, QString());
        rule.createdAt = kDay;
        f.db().cari().insertRecurringRule(rule);
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // Only the offered book is handed over. For the missing one this dialog is expected to
        // show "Bilinmeyen kasa", not the "Listede yok" of the others.
        return f.open(new RecurringRuleDialog(
            {f.offeredBook()}, f.db().cari().getRecurringRules().first(), &f.window));
    }
    static void save(LinkEditorsTest& f, QWidget* shown)
    {
        // edit receives the full rule, so the untouched book id must still be in the record.
        QCoro::waitFor(RecurringRuleOperations::edit(
            f.accepted<RecurringRuleDialog>(shown, "ruleSave").record()));
    }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        return f.db().cari().getRecurringRules().first().bookId;
    }
};

// Server account: its person is no worker now.
struct AccountCase {
    static void store(LinkEditorsTest& f)
    {
        f.unlisted = f.person(QStringLiteral("Eski Çalışan"), QStringLiteral("tedarikci"));
        f.offered = f.person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
        // The account is found again by its username, so no id needs to be kept.
        f.db().activity().insertUser(AppUser(QStringLiteral("ali"), QStringLiteral("x"),
                                             QStringLiteral("personel"), f.unlisted));
    }
    static QWidget* open(LinkEditorsTest& f)
    {
        // All persons are handed over, the supplier included, so it is up to the dialog which of
        // them it offers. The other dialogs here get a list that already lacks the linked entry.
        return f.open(
            new UserLinkDialog(*f.db().activity().findUserByUsername(QStringLiteral("ali")),
                               f.db().persons().getEmployees(), &f.window));
    }
    static void save(LinkEditorsTest& f, QWidget* shown)
    {
        QCoro::waitFor(SettingsOperations::updateUser(
            f.accepted<UserLinkDialog>(shown, "saveButton").record()));
    }
    static std::optional<qint64> link(LinkEditorsTest& f)
    {
        // Dereferenced without a check: the update must leave the username as it was, or the
        // account is not found.
        return f.db().activity().findUserByUsername(QStringLiteral("ali"))->employeeId;
    }
};

// Area has to provide static store, open, save and link with the signatures of LinkCase; a missing
// or mismatched one does not compile. The texts are kept as bare pointers, so they must be
// literals or live as long as the tests.
template <class Area>
LinkCase linkCase(const char* name, const char* choice, const char* shown, const char* other)
{
    return LinkCase{name,         choice,      shown,       other,
                    &Area::store, &Area::open, &Area::save, &Area::link};
}

TEST_P(LinkEditorsTest, AStoredLinkTheListNoLongerOffersIsKeptUntilAnotherIsPicked)
{
    const LinkCase& c = GetParam();
    // Before the load below, so that the lists the state serves to the editors already contain the
    // offered record and lack the deleted ones.
    c.store(*this);
    QCoro::waitFor(state->load());
    // The order matters. The first pass leaves the link as stored, so the second starts from the
    // same unlisted link; with picking first, the link would already be an offered one when the
    // kept pass began.
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "another picked" : "kept");
        QWidget* editor = c.open(*this);
        auto* box = editor->findChild<QComboBox*>(QString::fromLatin1(c.choice));
        ASSERT_NE(box, nullptr);
        const QString other = QString::fromUtf8(c.other);
        // The box may be filled after the editor opens. Waiting for the offered entry makes sure
        // the list has arrived, so the next check sees whether its arrival displaced the kept
        // link.
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->findText(other) >= 0; }));
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown));
        // Asks whether the box would show along with its editor, so the result does not hang on
        // the window itself being visible.
        EXPECT_TRUE(box->isVisibleTo(editor));
        if (pick) {
            // Picks through the keyboard as a user would, not by setting the index in code.
            chooseByKeys(box, other);
        }
        c.save(*this, editor);
        // For the budget line, the first pass expects the id of "Çimento" and the second that of
        // "Kum".
        EXPECT_EQ(c.link(*this), pick ? offered : unlisted);
    }
}

// The third text follows what is still known about the link. A person whose role changed keeps a
// row and is shown by name, as "Eski Şoför" is. Where the record was deleted or is not in the
// list, "Listede yok" is expected, apart from the site report and the recurring rule, which have
// wordings of their own.
INSTANTIATE_TEST_SUITE_P(
    Editors, LinkEditorsTest,
    testing::Values(
        linkCase<SupplierCase>("PurchaseRequestSupplierNoLongerASupplier", "satinAlmaSupplier",
                               "Eski Tedarikçi", "Beton Ltd."),
        linkCase<BudgetCase>("BudgetLineMaterialNotInTheDropDown", "butceMaterial", "Listede yok",
                             "Kum"),
        linkCase<TemplateLineCase>("TemplateLineMaterialNotInTheDropDown", "sablonKalemStock",
                                   "Listede yok", "Kum"),
        linkCase<InvoiceLineCase>("InvoiceLineMaterialNotInTheDropDown", "alisKalemMaterial",
                                  "Listede yok", "Kum"),
        linkCase<SiteReportCase>("SiteReportProjectDeleted", "projectChoice", "Villa Şantiyesi",
                                 "Okul"),
        linkCase<ContractCase>("ContractCounterpartyNoLongerACustomer", "sozlesmeCariChoice",
                               "Eski Müşteri", "Acar Ltd."),
        linkCase<WaybillCase>("WaybillProjectDeleted", "irsaliyeProjectChoice", "Listede yok",
                              "Okul"),
        linkCase<WaybillPersonCase>("WaybillSupplierNoLongerASupplier", "irsaliyePersonChoice",
                                    "Eski Tedarikçi", "Beton Ltd."),
        linkCase<EquipmentCase>("EquipmentOwnerDeleted", "ekipmanCustomerChoice", "Listede yok",
                                "Acar Ltd."),
        linkCase<VehicleCase>("VehicleDriverNoLongerAWorker", "vehicleDriverChoice", "Eski Şoför",
                              "Zeynep Kaya"),
        linkCase<ProjectManagerCase>("ProjectManagerNoLongerAWorker", "managerChoice", "Eski Müdür",
                                     "Usta Ali"),
        linkCase<QuoteCase>("QuoteCustomerNoLongerACustomer", "teklifCustomer", "Eski Müşteri",
                            "Acar Ltd."),
        linkCase<ServiceRequestCase>("ServiceRequestEquipmentOfAnotherCustomer", "equipmentField",
                                     "Listede yok", "Kombi"),
        linkCase<CashEntryCase>("CashEntryProjectNotHandedOver", "entryProject", "Listede yok",
                                "Okul"),
        linkCase<ChequeCase>("ChequeBookNoBankAccount", "cekStatusBook", "Listede yok", "Ziraat"),
        linkCase<RecurringRuleCase>("RecurringRuleBookNotHandedOver", "ruleBook", "Bilinmeyen kasa",
                                    "Ziraat"),
        linkCase<AccountCase>("AccountPersonNoLongerAWorker", "personList", "Eski Çalışan",
                              "Usta Ali")),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
