// A long form whose save is refused brings the first field in error into sight and gives it
// the focus, however far down the user had scrolled to press "Kaydet".
#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/employee.h"
#include "screens/ekipman/ekipman_editor.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/persons/employee_editor.h"
#include "screens/projects/project_editor.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "screens/teklif/teklif_editor.h"

namespace {

struct LongFormCase {
    const char* label;
    // The first field in error, left empty (or, for the purchase invoice, the amount).
    const char* field;
    // The "Kaydet" pressed: at the page's bottom where the form has one, else in its bar.
    const char* save;
    std::function<QWidget*(AppState&)> open;
    // Until the form has read what it offers; none when it reads nothing.
    std::function<bool(QWidget*)> ready;
    // What the user filled in before: the fields above the one left empty.
    std::function<void(QWidget*, DatabaseHelper&)> fill;
};

void PrintTo(const LongFormCase& c, std::ostream* out)
{
    *out << c.label;
}

template <typename Editor>
std::function<bool(QWidget*)> loaded()
{
    return [](QWidget* page) { return !static_cast<Editor*>(page)->isLoading(); };
}

const LongFormCase kCases[] = {
    {"person", "nameField", "saveButton",
     [](AppState& state) -> QWidget* { return new EmployeeEditor(state, std::nullopt); }},
    {"project", "projectNameField", "saveButton",
     [](AppState& state) -> QWidget* { return new ProjectEditor(state, std::nullopt); }},
    {"vehicle", "vehicleNameField", "saveButton",
     [](AppState& state) -> QWidget* { return new VehicleEditor(state, std::nullopt); }},
    {"equipment", "ekipmanCustomerChoice", "saveButton",
     [](AppState&) -> QWidget* { return new EkipmanEditor(std::nullopt); },
     loaded<EkipmanEditor>()},
    {"contract", "sozlesmeTitleField", "barSaveButton",
     [](AppState& state) -> QWidget* { return new SozlesmeEditor(state, std::nullopt); }},
    {"siteReport", "siteNameField", "saveButton",
     [](AppState& state) -> QWidget* { return new SiteReportEditor(state, std::nullopt); }},
    {"serviceRequest", "customerField", "saveButton",
     [](AppState&) -> QWidget* { return new ServisTalebiEditor(std::nullopt, std::nullopt); },
     loaded<ServisTalebiEditor>()},
    {"purchaseRequest", "satinAlmaName", "satinAlmaSave",
     [](AppState& state) -> QWidget* { return new SatinAlmaEditor(state, std::nullopt); }},
    {"quote", "teklifCustomer", "teklifSave",
     [](AppState& state) -> QWidget* { return new TeklifEditor(state, std::nullopt); }},
    {"material", "stokName", "stokSave",
     [](AppState&) -> QWidget* { return new StokMalzemeEditor(std::nullopt); }},
    // The supplier chosen, as "Kaydet" waits for one; the amount is the field left empty.
    {"purchaseInvoice", "alisFaturaAmount", "alisFaturaSave",
     [](AppState& state) -> QWidget* { return new AlisFaturasiEditor(state); },
     [](QWidget* page) { return static_cast<AlisFaturasiEditor*>(page)->hasChoices(); },
     [](QWidget* page, DatabaseHelper&) {
         auto* supplier = page->findChild<QComboBox*>(QStringLiteral("alisFaturaSupplier"));
         ASSERT_NE(supplier, nullptr);
         ASSERT_GT(supplier->count(), 0);
         supplier->setCurrentIndex(0);
     }},
};

class LongFormTest : public AppStatePageFixture,
                     public ::testing::WithParamInterface<LongFormCase> {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // Short enough that every one of these forms scrolls.
        window.resize(480, 300);
        stack->resize(480, 300);
        db().persons().insertEmployee(
            Employee(QStringLiteral("Demir Ticaret"), QStringLiteral("tedarikci")));
        db().persons().insertEmployee(
            Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")));
        QCoro::waitFor(state->load());
    }

    // The scroll area whose page holds `field`.
    static QScrollArea* formOf(QWidget* field)
    {
        for (QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(w);
            if (area && area->widget() && area->widget()->isAncestorOf(field)) {
                return area;
            }
        }
        return nullptr;
    }
    // The whole field stands inside the part of the form shown.
    static bool inSight(QWidget* field, QScrollArea* area)
    {
        const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
        return area->viewport()->rect().contains(shown);
    }
};

TEST_P(LongFormTest, ARefusedSaveBringsTheFirstFieldInErrorIntoSightWithTheFocus)
{
    const LongFormCase& c = GetParam();
    QWidget* page = c.open(*state);
    push(page);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (c.ready) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.ready(page); }));
    }
    if (c.fill) {
        c.fill(page, db());
    }
    auto* field = findIn<QWidget>(page, c.field);
    auto* save = findIn<QAbstractButton>(page, c.save);
    ASSERT_TRUE(field && save);
    QScrollArea* area = formOf(field);
    ASSERT_NE(area, nullptr);

    // At the bottom of the form, "Kaydet" in hand and the field out of sight.
    QCoreApplication::processEvents();
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    save->setFocus();
    ASSERT_FALSE(inSight(field, area)) << "the form is not long at this size";
    QTest::mouseClick(save, Qt::LeftButton);

    EXPECT_TRUE(inSight(field, area));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(stack->top(), page);
}

INSTANTIATE_TEST_SUITE_P(Forms, LongFormTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
