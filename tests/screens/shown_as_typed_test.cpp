// A name with tags in it is shown as it was typed wherever the program shows names: the tags
// are part of the name, never bold text.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>

#include <climits>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "screens/leave/leave_fixture.h"
#include "screens/leave/leave_screen.h"
#include "screens/persons/person360_screen.h"
#include "screens/shell/destination_pages.h"
#include "screens/zimmet/zimmet_status_dialog.h"
#include "support/shown_text.h"
#include "widgets/confirm_dialog.h"
#include "widgets/page_title_bar.h"
#include "widgets/worker_list_page.h"

// Declared early because ShownCase::show takes the fixture by reference while the fixture is
// itself parameterised on ShownCase. A reference needs only the name; the lambdas that call its
// methods come after the full class.
class ShownAsTypedTest;

namespace {

// The tags are well formed on purpose: a widget that read the name as rich text would show "Yapı"
// in bold and drop the tags, so the search for the whole name would fail.
const QString kName = QStringLiteral("Yıldız <b>Yapı</b> Ltd");

// A paint device that keeps the texts drawn on it and draws nothing else.
class DrawnTexts : public QPaintDevice {
public:
    QStringList texts;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // QPainter and font layout ask the device for its size and resolution. The answers have to
    // agree with each other: 2000 by 2000 pixels at 96 dots per inch, with no scaling.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmWidthMM:
        case PdmHeightMM:
            // Pixels to millimetres in whole numbers: 2000 / 96 * 25.4 is written as 508000 / 960,
            // which gives 529.
            return 2000 * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale to get the fractional pixel ratio, so the
            // result is 1.0, in line with the plain ratio above.
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // AllFeatures tells QPainter that nothing has to be emulated, so its calls reach this
        // engine as they are.
        explicit Engine(QStringList& texts) : QPaintEngine(AllFeatures), m_texts(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Pen, font and clip changes are ignored, so a text is kept even where a clip would have
        // hidden it.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Texts are kept in the order they are drawn, one entry for each item Qt hands over. A
        // name can be found later only if it arrives in one item, because listCard() puts a bar
        // between entries.
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            m_texts.append(item.text());
        }
        Type type() const override { return User; }

    private:
        QStringList& m_texts;
    };
    // Mutable because paintEngine() is const but has to give out a non-const pointer. It must stay
    // declared after texts, whose reference it holds, so that texts is constructed first and
    // destroyed last.
    mutable Engine m_engine{texts};
};

// The label's shown text, once it is on the screen.
QString shownBy(QLabel* label)
{
    if (!label) {
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and an empty text goes back, in which the test then finds no name either.
        ADD_FAILURE() << "no label";
        return {};
    }
    EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
    return shownText(label);
}

// One place in the program that shows a name: label describes it in test output, role decides
// which kind of person is stored, and show brings the place up.
struct ShownCase {
    const char* label;
    // "tedarikci" is a subcontracting firm; "calisan" a worker.
    const char* role;
    // Shows `person` (named kName) on a screen and gives back the text shown for the name.
    std::function<QString(ShownAsTypedTest&, const Employee& person)> show;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShownCase. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << c.label;
}

}  // namespace

// Stays outside the unnamed namespace so that it is the class declared at the top. The methods
// that show a name are public because the lambdas in the case list call them from outside.
class ShownAsTypedTest : public LeaveFixture, public ::testing::WithParamInterface<ShownCase> {
public:
    QString personOverview(const Employee& person)
    {
        auto* page = new Person360Screen(*state, person);
        push(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
        return shownBy(findIn<QLabel>(page, "person360Name"));
    }
    QString sidePanel(const char* key, const char* title, const char* name, const Employee& person)
    {
        // openList() has already recorded a failure when it returns null, so sidePanel() only has
        // to stop there.
        WorkerListPage* screen = openList(key, title);
        if (!screen) {
            return {};
        }
        screen->tapWorker(person);
        return shownBy(findIn<QLabel>(screen, name));
    }
    // The texts the list's delegate draws for its first card.
    QString listCard(const char* key, const char* title, const char* name)
    {
        WorkerListPage* screen = openList(key, title);
        auto* list = findIn<QListView>(screen, name);
        if (!list || list->model()->rowCount() == 0) {
            ADD_FAILURE() << "no card";
            return {};
        }
        const QModelIndex row = list->model()->index(0, 0);
        QStyleOptionViewItem option;
        // initFrom() takes palette and state from the viewport; the item's own rectangle and the
        // list's font are then set over it, as the delegate paints from the option and not from
        // the widget.
        option.initFrom(list->viewport());
        option.rect = list->visualRect(row);
        option.font = list->font();
        DrawnTexts device;
        QPainter painter(&device);
        list->itemDelegateForIndex(row)->paint(&painter, option, row);
        painter.end();
        return device.texts.join(QLatin1Char('|'));
    }
    QString statusDialog(const Employee& person)
    {
        // Needs a person that is already stored, since the id is dereferenced; the test body
        // inserts the person before it calls show.
        ZimmetKaydi item(*person.id, person.fullName, 1, clock->now(), {});
        return dialogLabel(new ZimmetStatusDialog(item, &window), "zimmetStatusTitle");
    }
    QString pageTitle(const Employee& person)
    {
        auto* page = new LeaveScreen(person);
        push(page);
        return shownBy(findIn<QLabel>(page, "pageTitle"));
    }
    QString titleBar(const Employee& person)
    {
        auto* page = new QWidget;
        new PageTitleBar(person.fullName, page);
        push(page);
        return shownBy(findIn<QLabel>(page, "screenTitle"));
    }
    QString confirmDialog(const Employee& person)
    {
        return dialogLabel(
            new ConfirmDialog(QStringLiteral("Kişi silinsin mi?"),
                              person.fullName + QStringLiteral(" silinecek."),
                              QStringLiteral("Vazgeç"), QStringLiteral("Sil"), true, &window),
            "confirmText");
    }
    QString toolTip(const Employee& person)
    {
        window.show();
        QToolTip::showText(window.mapToGlobal(QPoint(20, 20)), person.fullName, &window);
        QLabel* tip = nullptr;
        // Qt gives no access to its tip widget, so it is looked up by class name among the
        // top-level windows. It derives from QLabel, which is why the cast works.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible()) {
                tip = qobject_cast<QLabel*>(top);
            }
        }
        const QString shown = shownBy(tip);
        // Hidden only after the text is read, because shownBy() expects a visible label.
        QToolTip::hideText();
        return shown;
    }

private:
    // A worker list from the sidebar, wide enough for its side panel.
    WorkerListPage* openList(const char* key, const char* title)
    {
        // The state has finished loading before the screen is built on it.
        QCoro::waitFor(state->load());
        const SidebarDestination destination{
            QString::fromLatin1(key), QString::fromUtf8(title), {}, {}};
        auto* screen =
            qobject_cast<WorkerListPage*>(DestinationPages::buildScreen(destination, state.get()));
        // Not an ASSERT, as the function returns a value; callers get null and have to check for
        // it.
        EXPECT_NE(screen, nullptr);
        if (screen) {
            push(screen);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        }
        return screen;
    }
    QString dialogLabel(QWidget* dialog, const char* name)
    {
        // show() returns at once, where exec() would block the test in its own event loop.
        dialog->show();
        return shownBy(findIn<QLabel>(dialog, name));
    }
};

TEST_P(ShownAsTypedTest, TheNameIsShownWithItsTags)
{
    Employee person(kName, QString::fromLatin1(GetParam().role));
    // The flag follows the role: true for "tedarikci", false for "calisan".
    person.isSubcontractor = person.role == QLatin1String("tedarikci");
    person = db().persons().insertEmployee(person);
    const QString shown = GetParam().show(*this, person);
    // contains() and not equality, because some places put the name in a sentence or, like the
    // card, beside other texts.
    EXPECT_TRUE(shown.contains(kName)) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShownAsTypedTest,
    ::testing::Values(
        ShownCase{"the person overview's header", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) { return t.personOverview(p); }},
        ShownCase{"the leave list's side panel", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) {
                      return t.sidePanel("izin", "İzinler", "leaveQuickName", p);
                  }},
        ShownCase{"the review list's side panel", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) {
                      return t.sidePanel("performans", "Performans", "performanceQuickName", p);
                  }},
        ShownCase{"the assignment list's side panel", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) {
                      return t.sidePanel("zimmet", "Zimmet", "zimmetQuickName", p);
                  }},
        ShownCase{"the subcontractor list's side panel", "tedarikci",
                  [](ShownAsTypedTest& t, const Employee& p) {
                      return t.sidePanel("taseron", "Taşeron", "taseronQuickName", p);
                  }},
        ShownCase{"a worker list's card", "calisan",
                  [](ShownAsTypedTest& t, const Employee&) {
                      // Takes no person: it relies on the list's first card being that of the
                      // person just inserted.
                      return t.listCard("izin", "İzinler", "leaveList");
                  }},
        ShownCase{"an item's status dialog", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) { return t.statusDialog(p); }},
        ShownCase{"a page's title", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) { return t.pageTitle(p); }},
        ShownCase{"a page's title bar", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) { return t.titleBar(p); }},
        ShownCase{"a confirm dialog", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) { return t.confirmDialog(p); }},
        ShownCase{"a tool tip", "calisan",
                  [](ShownAsTypedTest& t, const Employee& p) { return t.toolTip(p); }}));
