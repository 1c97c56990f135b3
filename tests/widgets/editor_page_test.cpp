// The editor frame on a real database file: a small vehicle editor built on it, as an editor
// of the program is, saved through the real operations.
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTask>
#include <QCoroTimer>

#include "operations/vehicle_operations.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/draft_service.h"
#include "utils/friendly_error.h"
#include "widgets/confirm_dialog.h"
#include "widgets/editor_page.h"
#include "widgets/form_errors.h"
#include "widgets/link_choice.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

const QString kDraftKey = QStringLiteral("frameVehicle_new");

// A vehicle's name at the top and its make far down a long form, a project to choose, and a
// draft while new. The make is required, so that a refusal has a field out of sight.
class TestVehicleEditor : public EditorPage {
public:
    // `footName` names the foot's "Kaydet"; `footOnly`: "Kaydet" at the foot alone, as text
    // without the icon.
    TestVehicleEditor(std::optional<Vehicle> vehicle, std::optional<qint64> storedProject = {},
                      const QString& footName = QStringLiteral("saveButton"), bool footOnly = false)
        : EditorPage(QStringLiteral("testVehicleEditor"), nullptr), m_vehicle(std::move(vehicle))
    {
        Form form{m_vehicle ? QStringLiteral("Kaydı Düzenle") : QStringLiteral("Yeni Kayıt"),
                  QStringLiteral("barSaveButton"), true, footName};
        form.barSave = !footOnly;
        form.footSaveIcon = !footOnly;
        QVBoxLayout* column = buildForm(form);
        keepDraft(
            kDraftKey, !m_vehicle,
            [this] {
                return QJsonObject{{QStringLiteral("name"), name->text()}};
            },
            [this](const QJsonObject& d) {
                name->setText(d.value(QStringLiteral("name")).toString());
            },
            [this] { name->clear(); });
        name = new QLineEdit(formPage());
        name->setObjectName(QStringLiteral("nameField"));
        column->addWidget(name);
        project = new LinkChoice(QStringLiteral("projectChoice"), formPage());
        project->setNoneText(QStringLiteral("—"));
        project->setStored(storedProject);
        column->addWidget(project);
        auto* tall = new QWidget(formPage());
        tall->setFixedHeight(1600);
        column->addWidget(tall);
        brand = new QLineEdit(formPage());
        brand->setObjectName(QStringLiteral("brandField"));
        column->addWidget(brand);
        finishForm();
        if (m_vehicle) {
            name->setText(m_vehicle->name);
            brand->setText(m_vehicle->brandModel);
        }
        draft()->watch(name);
        armGuardOnTyping({brand});
        restoreDraft();
        offerChoices(project, VehicleOperations::projects(), &Project::name,
                     QStringLiteral("Projeler okunamadı"));
    }

    bool validate() override
    {
        if (!brand->text().trimmed().isEmpty()) {
            return true;
        }
        SnackBar::show(this, QStringLiteral("Marka gerekli."));
        FormErrors::revealFirst({brand});
        return false;
    }
    QCoro::Task<bool> write() override
    {
        Vehicle vehicle(name->text().trimmed());
        vehicle.id = m_vehicle ? m_vehicle->id : std::nullopt;
        vehicle.brandModel = brand->text().trimmed();
        vehicle.assignedProjectId = project->chosenId();
        // A write that takes a while, as one to the office does: the buttons show it meanwhile.
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        QCoro::Task<bool> storing =
            storeTelling(VehicleOperations::save(vehicle), [this](const Vehicle& stored) {
                if (told) {
                    told->append(stored.name);
                }
            });
        co_return co_await std::move(storing);
    }

    // The names of the stored records the write was told of.
    QStringList* told = nullptr;
    QLineEdit* name = nullptr;
    LinkChoice* project = nullptr;
    QLineEdit* brand = nullptr;

private:
    std::optional<Vehicle> m_vehicle;
};

class EditorPageTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(480, 600);
        stack->resize(480, 600);
    }
    TestVehicleEditor* open(std::optional<Vehicle> vehicle = {},
                            std::optional<qint64> storedProject = {})
    {
        auto* editor = new TestVehicleEditor(std::move(vehicle), storedProject);
        push(editor);
        return editor;
    }
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    QStringList storedNames() const
    {
        QStringList names;
        for (const Vehicle& v : DatabaseHelper::instance().service().getVehicles()) {
            names.append(v.name);
        }
        return names;
    }
    bool closes(QWidget* editor)
    {
        return QTest::qWaitFor([&] { return stack->top() != editor; }, 3000);
    }
    void refuseVehicleWrites()
    {
        db().database().executeScript(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON vehicles BEGIN "
                           "SELECT RAISE(ABORT, 'kilitli'); END;"));
    }
};

}  // namespace

TEST_F(EditorPageTest, ASecondPressWhileTheSaveRunsStoresNothingMore)
{
    TestVehicleEditor* editor = open();
    typeInto(editor->name, QStringLiteral("34 ABC 123"));
    typeInto(editor->brand, QStringLiteral("Ford"));
    auto* bar = findIn<QPushButton>(editor, "barSaveButton");
    auto* foot = findIn<QPushButton>(editor, "saveButton");
    bar->click();
    // Both buttons show the running save, and a press meanwhile does nothing.
    EXPECT_TRUE(editor->isSaving());
    for (QPushButton* button : {bar, foot}) {
        EXPECT_EQ(button->text(), QStringLiteral("Kaydediliyor..."));
        EXPECT_FALSE(button->isEnabled());
    }
    QCoro::waitFor(editor->save());
    ASSERT_TRUE(closes(editor));
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("34 ABC 123")});
}

TEST_F(EditorPageTest, TheFootsSaveTakesTheNameTheEditorGivesIt)
{
    auto* editor = new TestVehicleEditor({}, {}, QStringLiteral("vehicleSave"));
    push(editor);
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), nullptr);
    auto* foot = findIn<QPushButton>(editor, "vehicleSave");
    EXPECT_EQ(foot->text(), QStringLiteral("Kaydet"));
    typeInto(editor->name, QStringLiteral("06 XY 42"));
    typeInto(editor->brand, QStringLiteral("Fiat"));

    foot->click();

    ASSERT_TRUE(closes(editor));
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("06 XY 42")});
}

TEST_F(EditorPageTest, TheFootsKaydetSavesAloneWhenTheBarHasNone)
{
    struct Case {
        const char* name;
        bool footOnly;
    };
    for (const Case& c : {Case{"bar and foot", false}, Case{"foot alone", true}}) {
        SCOPED_TRACE(c.name);
        const QString plate = QString::fromLatin1(c.name);
        auto* editor = new TestVehicleEditor(std::nullopt, std::nullopt,
                                             QStringLiteral("saveButton"), c.footOnly);
        push(editor);
        EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("barSaveButton")) == nullptr,
                  c.footOnly);
        auto* foot = findIn<QPushButton>(editor, "saveButton");
        EXPECT_EQ(foot->icon().isNull(), c.footOnly);
        typeInto(editor->name, plate);
        typeInto(editor->brand, QStringLiteral("Ford"));
        foot->click();
        EXPECT_EQ(foot->text(), QStringLiteral("Kaydediliyor..."));
        ASSERT_TRUE(closes(editor));
        EXPECT_TRUE(storedNames().contains(plate));
    }
}

TEST_F(EditorPageTest, AFailedWriteShowsWhyKeepsTheInputAndTheDraftAndSavesLater)
{
    refuseVehicleWrites();
    QString expected;
    try {
        // The refused insert itself: awaiting a task that failed before it suspended hangs.
        db().service().insertVehicle(Vehicle(QStringLiteral("deneme")));
    } catch (...) {
        expected = friendlyError(std::current_exception());
    }
    ASSERT_FALSE(expected.isEmpty());

    TestVehicleEditor* editor = open();
    QStringList told;
    editor->told = &told;
    typeInto(editor->name, QStringLiteral("34 ABC 123"));
    typeInto(editor->brand, QStringLiteral("Ford"));
    timers->advance(DraftService::kSaveDelayMs);
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isSaving(); }, 3000));
    EXPECT_EQ(stack->top(), editor);
    EXPECT_EQ(snack(), expected);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(editor->name->text(), QStringLiteral("34 ABC 123"));
    EXPECT_EQ(editor->brand->text(), QStringLiteral("Ford"));
    for (const char* name : {"barSaveButton", "saveButton"}) {
        EXPECT_EQ(findIn<QPushButton>(editor, name)->text(), QStringLiteral("Kaydet"));
        EXPECT_TRUE(findIn<QPushButton>(editor, name)->isEnabled());
    }
    EXPECT_TRUE(DraftService::load(kDraftKey).has_value());
    EXPECT_TRUE(storedNames().isEmpty());

    // Once the refusal is gone the same input is stored, and the draft goes with the save.
    db().database().executeScript(QStringLiteral("DROP TRIGGER refuse"));
    findIn<QPushButton>(editor, "barSaveButton")->click();
    ASSERT_TRUE(closes(editor));
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("34 ABC 123")});
    EXPECT_EQ(told, QStringList{QStringLiteral("34 ABC 123")});
    EXPECT_FALSE(DraftService::load(kDraftKey).has_value());
}

TEST_F(EditorPageTest, ANewRecordsDraftComesBackAndOnlyTypingMakesLeavingAsk)
{
    DraftService::save(kDraftKey, QJsonObject{{QStringLiteral("name"), QStringLiteral("06 ZZ 1")}});
    TestVehicleEditor* editor = open();
    EXPECT_EQ(editor->name->text(), QStringLiteral("06 ZZ 1"));
    EXPECT_TRUE(findIn<QWidget>(editor, "draftBanner")->isVisible());
    // A restored draft counts as typed.
    EXPECT_TRUE(editor->guard()->isDirty());

    // A stored record keeps no draft, and asks only once something is typed.
    Vehicle stored = db().service().insertVehicle(Vehicle(QStringLiteral("Kepçe")));
    stored.brandModel = QStringLiteral("Hitachi");
    TestVehicleEditor* other = open(stored);
    EXPECT_EQ(other->name->text(), QStringLiteral("Kepçe"));
    EXPECT_FALSE(findIn<QWidget>(other, "draftBanner")->isVisible());
    EXPECT_FALSE(other->guard()->isDirty());
    typeInto(other->brand, QStringLiteral(" 2"));
    EXPECT_TRUE(other->guard()->isDirty());
    other->guard()->requestBack();
    ASSERT_NE(other->guard()->openDialog(), nullptr);
    EXPECT_EQ(stack->top(), other);
    other->guard()->openDialog()->reject();

    // A save closes the page without asking.
    findIn<QPushButton>(other, "barSaveButton")->click();
    ASSERT_TRUE(closes(other));
    EXPECT_EQ(stack->top(), editor);
    EXPECT_EQ(DatabaseHelper::instance().service().getVehicles().first().brandModel,
              QStringLiteral("Hitachi 2"));
}

TEST_F(EditorPageTest, ARefusalRevealsTheFieldInErrorAndStoresNothing)
{
    TestVehicleEditor* editor = open();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    typeInto(editor->name, QStringLiteral("34 ABC 123"));
    auto* scroll = editor->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    findIn<QPushButton>(editor, "barSaveButton")->click();
    EXPECT_FALSE(editor->isSaving());
    EXPECT_EQ(snack(), QStringLiteral("Marka gerekli."));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(editor->brand->hasFocus());
    EXPECT_EQ(stack->top(), editor);
    EXPECT_TRUE(storedNames().isEmpty());
}

TEST_F(EditorPageTest, TheChoicesAreReadAndAStoredLinkTheyLackStays)
{
    const qint64 villa = *db().projects().insertProject(Project(QStringLiteral("Villa"), {})).id;
    struct Case {
        const char* label;
        std::optional<qint64> stored;
        bool readFails;
        // The entries after the read, and the id chosen then.
        QStringList entries;
        std::optional<qint64> chosen;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, false, {"—", "Villa"}, std::nullopt},
        {"an offered project", villa, false, {"—", "Villa"}, villa},
        {"a project gone", 9999, false, {"—", "Listede yok", "Villa"}, 9999},
        {"the read fails", 9999, true, {"—", "Listede yok"}, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.readFails) {
            db().database().executeScript(QStringLiteral("ALTER TABLE projects RENAME TO gone"));
        }
        TestVehicleEditor* editor = open(std::nullopt, c.stored);
        if (c.readFails) {
            // Refused: the choice keeps what it had and says why under it.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return editor->findChild<QLabel*>(QStringLiteral("projectChoiceReadError")) !=
                           nullptr;
                },
                3000));
            EXPECT_FALSE(editor->choicesLoaded());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->choicesLoaded(); }, 3000));
        }
        QStringList entries;
        for (int i = 0; i < editor->project->count(); ++i) {
            entries.append(editor->project->itemText(i));
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(editor->project->chosenId(), c.chosen);
        // A failed read says so under the choice rather than offering no projects.
        auto* hint = editor->findChild<QLabel*>(QStringLiteral("projectChoiceReadError"));
        if (c.readFails) {
            ASSERT_NE(hint, nullptr);
            EXPECT_FALSE(hint->isHidden());
            EXPECT_EQ(hint->text(),
                      QStringLiteral("Projeler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
            EXPECT_EQ(editor->project->placeholderText(), QStringLiteral("Projeler okunamadı"));
            db().database().executeScript(QStringLiteral("ALTER TABLE gone RENAME TO projects"));
        } else {
            EXPECT_EQ(hint, nullptr);
        }
        stack->pop();
    }
}

namespace {

// An editor that goes on from its stored record: a page of the record's parts opens over it,
// and leaving that page leaves the editor too.
class GoingOnVehicleEditor : public TestVehicleEditor {
public:
    GoingOnVehicleEditor() : TestVehicleEditor(std::nullopt) {}

    QPointer<QWidget> next;

protected:
    void afterSave() override
    {
        next = new QWidget;
        next->setObjectName(QStringLiteral("nextPage"));
        connect(next, &QObject::destroyed, this,
                [this] { QTimer::singleShot(0, this, [this] { guard()->closePage(); }); });
        PageStack::pushOver(this, next);
    }
};

}  // namespace

TEST_F(EditorPageTest, AnEditorThatGoesOnOpensItsNextPageAfterTheSaveAndLeavesWithIt)
{
    auto* editor = new GoingOnVehicleEditor;
    push(editor);
    typeInto(editor->name, QStringLiteral("34 ABC 123"));
    typeInto(editor->brand, QStringLiteral("Ford"));
    timers->advance(DraftService::kSaveDelayMs);
    ASSERT_TRUE(DraftService::load(kDraftKey).has_value());
    const int depth = stack->depth();
    findIn<QPushButton>(editor, "barSaveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->next != nullptr; }, 3000));

    // Stored once, the draft gone, the editor kept under the next page.
    EXPECT_EQ(stack->top(), editor->next.data());
    EXPECT_EQ(stack->depth(), depth + 1);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("34 ABC 123")});
    EXPECT_FALSE(DraftService::load(kDraftKey).has_value());
    // The save stays done: a press meanwhile stores nothing more.
    QCoro::waitFor(editor->save());
    EXPECT_EQ(storedNames().size(), 1);

    const QPointer<QWidget> watched(editor);
    stack->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
    EXPECT_EQ(stack->depth(), depth - 1);
}

namespace {

// An editor whose record needs a project: "Kaydet" in its bar waits for one.
class ProjectNeedingEditor : public TestVehicleEditor {
public:
    ProjectNeedingEditor() : TestVehicleEditor(std::nullopt)
    {
        saveNeeds([this] { return project->chosenId().has_value(); });
        connect(project, &QComboBox::currentIndexChanged, this, &ProjectNeedingEditor::syncSave);
    }
};

}  // namespace

TEST_F(EditorPageTest, KaydetWaitsForWhatTheSaveNeedsAlsoAfterAFailedWrite)
{
    db().projects().insertProject(Project(QStringLiteral("Villa"), {}));
    auto* editor = new ProjectNeedingEditor;
    push(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->choicesLoaded(); }, 3000));
    typeInto(editor->name, QStringLiteral("34 ABC 123"));
    typeInto(editor->brand, QStringLiteral("Ford"));
    auto* bar = findIn<QPushButton>(editor, "barSaveButton");
    EXPECT_FALSE(bar->isEnabled());
    // The foot's "Kaydet" stays, but a save without the project is refused.
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_FALSE(editor->isSaving());
    EXPECT_EQ(stack->top(), editor);

    editor->project->setCurrentIndex(editor->project->findText(QStringLiteral("Villa")));
    EXPECT_TRUE(bar->isEnabled());

    // The project is taken away while a refused write runs: "Kaydet" comes back off.
    refuseVehicleWrites();
    bar->click();
    EXPECT_TRUE(editor->isSaving());
    editor->project->setCurrentIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isSaving(); }, 3000));
    EXPECT_EQ(bar->text(), QStringLiteral("Kaydet"));
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_TRUE(storedNames().isEmpty());
}

namespace {

// A page whose fields wait for its first read, counting the writes it is asked for.
class ReadingEditor : public EditorPage {
public:
    ReadingEditor() : EditorPage(QStringLiteral("readingEditor"), nullptr)
    {
        Form form{QStringLiteral("Okuyan")};
        form.loads = true;
        buildForm(form);
        finishForm();
    }
    using EditorPage::showForm;
    int writes = 0;

protected:
    QCoro::Task<bool> write() override
    {
        ++writes;
        co_return true;
    }
};

}  // namespace

// The fields are blank until the first read fills them: under its spinner or its failure a
// save would store them blank over the record, so "Kaydet" waits for the fields.
TEST_F(EditorPageTest, KaydetWaitsForTheFieldsTheFirstReadFills)
{
    auto* editor = new ReadingEditor;
    push(editor);
    auto* bar = findIn<QPushButton>(editor, "barSaveButton");
    const auto pressed = [&] {
        editor->save();
        QCoreApplication::processEvents();
        return editor->writes;
    };
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(pressed(), 0);

    bool retried = false;
    editor->showForm(std::make_exception_ptr(std::runtime_error("okunamadı")),
                     QStringLiteral("readingError"), [&] { retried = true; });
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(pressed(), 0);
    findIn<QPushButton>(editor, "readingErrorRetry")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return retried; }, 3000));
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(pressed(), 0);

    editor->showForm();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(pressed(), 1);
}

namespace {

// An editor with nothing but the look of its fields' column.
class LookEditor : public EditorPage {
public:
    LookEditor(bool loads, std::optional<QMargins> margins, std::optional<int> spacing)
        : EditorPage(QStringLiteral("lookEditor"), nullptr)
    {
        Form form{QStringLiteral("Görünüm")};
        form.footSave = true;
        form.loads = loads;
        form.margins = margins;
        form.spacing = spacing;
        m_column = buildForm(form);
        finishForm();
    }
    QVBoxLayout* column() const { return m_column; }

protected:
    QCoro::Task<bool> write() override { co_return true; }

private:
    QVBoxLayout* m_column;
};

// Three text boxes of one, two and three lines between two line edits.
class TextBoxEditor : public EditorPage {
public:
    TextBoxEditor() : EditorPage(QStringLiteral("textBoxEditor"), nullptr)
    {
        QVBoxLayout* column = buildForm({QStringLiteral("Kutular")});
        column->addWidget(new QLineEdit(formPage()));
        for (const int lines : {1, 2, 3}) {
            boxes.append(addTextBox(column, QStringLiteral("box%1").arg(lines), lines));
        }
        after = new QLineEdit(formPage());
        column->addWidget(after);
        finishForm();
    }
    QCoro::Task<bool> write() override { co_return true; }

    QList<QPlainTextEdit*> boxes;
    QLineEdit* after = nullptr;
};

}  // namespace

// The fields' column keeps the usual margins and room unless the editor asks for its own,
// whether the page reads first or not.
TEST_F(EditorPageTest, TheFieldsColumnTakesTheMarginsAndRoomAskedFor)
{
    struct Case {
        const char* name;
        bool loads;
        std::optional<QMargins> margins;
        std::optional<int> spacing;
        QMargins shownMargins;
        int shownSpacing;
    };
    const Case cases[] = {
        {"usual", false, std::nullopt, std::nullopt, QMargins(20, 8, 20, 24), 8},
        {"usual, read first", true, std::nullopt, std::nullopt, QMargins(20, 8, 20, 24), 8},
        {"own", false, QMargins(16, 8, 16, 24), 12, QMargins(16, 8, 16, 24), 12},
        {"own, read first", true, QMargins(16, 8, 16, 24), 12, QMargins(16, 8, 16, 24), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* editor = new LookEditor(c.loads, c.margins, c.spacing);
        push(editor);
        EXPECT_EQ(editor->column()->contentsMargins(), c.shownMargins);
        EXPECT_EQ(editor->column()->spacing(), c.shownSpacing);
    }
}

TEST_F(EditorPageTest, ATextBoxIsAsHighAsItsLinesInItsPlaceAndTabLeavesIt)
{
    auto* editor = new TextBoxEditor;
    push(editor);
    for (int i = 0; i < editor->boxes.size(); ++i) {
        QPlainTextEdit* box = editor->boxes.at(i);
        EXPECT_EQ(box, editor->findChild<QPlainTextEdit*>(QStringLiteral("box%1").arg(i + 1)));
        EXPECT_EQ(box->height(), box->fontMetrics().lineSpacing() * (i + 1) + 16) << i;
        // In the column in the order added, below the line edit before them.
        EXPECT_EQ(box->parentWidget()->layout()->indexOf(box), i + 1) << i;
    }
    QPlainTextEdit* last = editor->boxes.last();
    last->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return last->hasFocus(); }, 3000));
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_TRUE(last->toPlainText().isEmpty());
    EXPECT_TRUE(editor->after->hasFocus());
}

namespace {

// Three kinds as a chip row between two line edits; a click records the kind told.
class ChipsEditor : public EditorPage {
public:
    ChipsEditor() : EditorPage(QStringLiteral("chipsEditor"), nullptr)
    {
        QVBoxLayout* column = buildForm({QStringLiteral("Türler")});
        column->addWidget(new QLineEdit(formPage()));
        group = addChoiceChips(column,
                               {{2, QStringLiteral("Araç")},
                                {5, QStringLiteral("Makine")},
                                {7, QStringLiteral("Römork")}},
                               QStringLiteral("kindChip_"), [this](int id) { told.append(id); });
        column->addWidget(new QLineEdit(formPage()));
        finishForm();
    }
    QCoro::Task<bool> write() override { co_return true; }

    QButtonGroup* group = nullptr;
    QList<int> told;
};

}  // namespace

// The chips stand in one row in their place, named and told by their ids, one chosen at a time.
TEST_F(EditorPageTest, AChipRowTellsTheChosenIdAndKeepsOneChipChecked)
{
    auto* editor = new ChipsEditor;
    push(editor);
    struct Case {
        int id;
        QString label;
    };
    const Case cases[] = {
        {5, QStringLiteral("Makine")}, {2, QStringLiteral("Araç")}, {7, QStringLiteral("Römork")}};
    QPushButton* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* chip = editor->findChild<QPushButton*>(QStringLiteral("kindChip_%1").arg(c.id));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), c.label);
        EXPECT_EQ(editor->group->button(c.id), chip);
        first = first ? first : chip;
        EXPECT_EQ(chip->y(), first->y());
        // The row stands second in the column, between the two line edits.
        EXPECT_GT(chip->y(), editor->findChildren<QLineEdit*>().at(0)->y());
        EXPECT_LT(chip->y(), editor->findChildren<QLineEdit*>().at(1)->y());
        QTest::mouseClick(chip, Qt::LeftButton);
        EXPECT_EQ(editor->told.last(), c.id);
        EXPECT_EQ(editor->group->checkedId(), c.id);
        EXPECT_EQ(editor->group->buttons().size(), 3);
    }
    EXPECT_EQ(editor->told, (QList<int>{5, 2, 7}));
}

namespace {

// What an editor's operation reads at once for two of its links.
struct TwoLinks {
    QList<Project> projects;
    QList<Vehicle> vehicles;
};

QCoro::Task<TwoLinks> readTwoLinks()
{
    TwoLinks links;
    links.projects = co_await VehicleOperations::projects();
    links.vehicles = co_await VehicleOperations::vehicles();
    co_return links;
}

// Both on the window's thread: the read is done before the page is placed.
QCoro::Task<TwoLinks> readTwoLinksAtOnce()
{
    TwoLinks links;
    links.vehicles = co_await VehicleOperations::vehicles();
    co_return links;
}

// A project and a vehicle to link, both offered from one read.
class TwoLinksEditor : public EditorPage {
public:
    explicit TwoLinksEditor(bool atOnce = false)
        : EditorPage(QStringLiteral("twoLinksEditor"), nullptr)
    {
        QVBoxLayout* column = buildForm({QStringLiteral("İki Bağ")});
        for (auto [choice, name] :
             {std::pair{&project, "projectChoice"}, std::pair{&vehicle, "vehicleChoice"}}) {
            *choice = new LinkChoice(QLatin1String(name), formPage());
            (*choice)->setNoneText(QStringLiteral("—"));
            column->addWidget(*choice);
        }
        finishForm();
        readChoices<TwoLinks>(atOnce ? readTwoLinksAtOnce() : readTwoLinks(),
                              {{project, QStringLiteral("Projeler okunamadı")},
                               {vehicle, QStringLiteral("Araçlar okunamadı")}},
                              [this](const TwoLinks* links) {
                                  told.append(links != nullptr);
                                  if (links) {
                                      project->offer(links->projects, &Project::name);
                                      vehicle->offer(links->vehicles, &Vehicle::name);
                                  }
                              });
    }
    QCoro::Task<bool> write() override { co_return false; }

    LinkChoice* project = nullptr;
    LinkChoice* vehicle = nullptr;
    // Whether each fill was given what was read.
    QList<bool> told;
};

QStringList entriesOf(const LinkChoice* choice)
{
    QStringList entries;
    for (int i = 0; i < choice->count(); ++i) {
        entries.append(choice->itemText(i));
    }
    return entries;
}

}  // namespace

// One read offers both links; a failed one marks each link with its own words and the reason,
// and the editor is still told, so that it can show the links' boxes.
TEST_F(EditorPageTest, LinksReadTogetherAreOfferedOrEachSaysItCouldNotBeRead)
{
    db().projects().insertProject(Project(QStringLiteral("Villa"), {}));
    db().service().insertVehicle(Vehicle(QStringLiteral("Kamyon")));
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the read fails" : "the read succeeds");
        if (fails) {
            db().database().executeScript(QStringLiteral("ALTER TABLE vehicles RENAME TO gone"));
        }
        auto* editor = new TwoLinksEditor;
        push(editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->told.isEmpty(); }, 3000));
        EXPECT_EQ(editor->told, (QList<bool>{!fails}));
        EXPECT_EQ(editor->choicesLoaded(), !fails);
        const QStringList projects = fails ? QStringList{"—"} : QStringList{"—", "Villa"};
        const QStringList vehicles = fails ? QStringList{"—"} : QStringList{"—", "Kamyon"};
        EXPECT_EQ(entriesOf(editor->project), projects);
        EXPECT_EQ(entriesOf(editor->vehicle), vehicles);
        const std::pair<const char*, QString> hints[] = {
            {"projectChoiceReadError", QStringLiteral("Projeler okunamadı")},
            {"vehicleChoiceReadError", QStringLiteral("Araçlar okunamadı")}};
        for (const auto& [name, words] : hints) {
            auto* hint = editor->findChild<QLabel*>(QLatin1String(name));
            if (!fails) {
                EXPECT_TRUE(hint == nullptr || hint->isHidden()) << name;
                continue;
            }
            ASSERT_NE(hint, nullptr) << name;
            EXPECT_FALSE(hint->isHidden());
            EXPECT_EQ(hint->text(),
                      words + QStringLiteral(": ") + databaseErrorSentence(SQLITE_ERROR));
        }
        stack->pop();
    }
    db().database().executeScript(QStringLiteral("ALTER TABLE gone RENAME TO vehicles"));
}

// A read that is over while the page is still being built fills the page all the same.
TEST_F(EditorPageTest, AReadDoneBeforeThePageIsPlacedStillFillsIt)
{
    db().service().insertVehicle(Vehicle(QStringLiteral("Kamyon")));
    auto* editor = new TwoLinksEditor(true);
    push(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->told.isEmpty(); }, 3000));
    EXPECT_EQ(editor->told, (QList<bool>{true}));
    EXPECT_EQ(entriesOf(editor->vehicle), (QStringList{"—", "Kamyon"}));
}
