/*
 * Gives a record editor its frame: title bar, scrolling form column, save buttons, unsaved-changes
 * guard and an optional draft. buildForm() has to run first, since it creates the guard, the form
 * page and the column the other helpers use; finishForm() follows once the fields are in. A form
 * that loads stays hidden, and refuses to save, until showForm() reports success. save() then
 * checks, awaits write() and goes on to afterSave() or saveFailed().
 */
#include "widgets/editor_page.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "providers/app_state.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/choice_chips.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/loading_stack.h"
#include "widgets/persons_unread.h"
#include "widgets/unsaved_changes_guard.h"

EditorPage::EditorPage(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    // pickDay() reaches the calendar only through this member, so replacing it changes the
    // calendar behind the day rows made by addDayRow().
    m_picker = [this](const QDate& initial, const QDate& first, const QDate& last) {
        return DatePickerDialog::pick(this, initial, first, last);
    };
}

QPushButton* EditorPage::makeBarSave(QWidget* content, const QString& name)
{
    auto* button = new QPushButton(QStringLiteral("Kaydet"), content);
    button->setObjectName(name);
    button->setProperty("variant", QStringLiteral("text"));
    // save() starts at once and runs on after its returned task is dropped, so the click handler
    // need not keep it.
    connect(button, &QPushButton::clicked, this, [this] { save(); });
    return button;
}

QVBoxLayout* EditorPage::buildForm(const Form& form)
{
    m_guard = UnsavedChangesGuard::fillPage(this);
    QWidget* content = m_guard->child();
    if (form.barSave) {
        m_barSave = makeBarSave(content, form.barSaveName);
        m_saveButtons.append(m_barSave);
    }
    // Kept for finishForm(), because the foot button can be added only after the fields.
    m_footSave = form.footSave;
    m_footSaveName = form.footSaveName;
    m_footSaveIcon = form.footSaveIcon;
    // A form that neither loads nor has bar actions uses the guard's own scrolling form; its
    // margins and spacing stay unless the caller gives others.
    if (!form.loads && !form.barActions) {
        m_formPage = m_guard->addScrollingForm(form.title, m_barSave);
        // A scroll area's content is a child of its viewport, and the viewport a child of the
        // scroll area, hence two steps up.
        m_scroll = qobject_cast<QScrollArea*>(m_formPage->parentWidget()->parentWidget());
        m_column = static_cast<QVBoxLayout*>(m_formPage->layout());
        m_column->setContentsMargins(form.margins.value_or(m_column->contentsMargins()));
        m_column->setSpacing(form.spacing.value_or(m_column->spacing()));
        return m_column;
    }
    QHBoxLayout* bar = m_guard->createTitleBar(form.title, content);
    if (form.barActions) {
        for (QWidget* action : form.barActions(content)) {
            bar->addWidget(action);
        }
    }
    if (m_barSave) {
        bar->addWidget(m_barSave);
    }
    m_guard->column()->addLayout(bar);
    QWidget* holder = content;
    if (form.loads) {
        // Cleared before syncSave() reads it, so the bar's button starts disabled while the record
        // loads.
        m_formShown = false;
        syncSave();
        m_loading = new LoadingStack(content);
        m_guard->column()->addWidget(m_loading, 1);
        holder = m_loading;
    }
    m_scroll = new QScrollArea(holder);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_formPage = new QWidget;
    m_column = new QVBoxLayout(m_formPage);
    m_column->setContentsMargins(form.margins.value_or(QMargins(20, 8, 20, 24)));
    m_column->setSpacing(form.spacing.value_or(8));
    m_scroll->setWidget(m_formPage);
    // With a loading stack the form becomes one of its pages and waits behind the loading state;
    // otherwise it takes the rest of the column directly.
    if (m_loading) {
        m_loading->addWidget(m_scroll);
        m_loading->showState(true, m_scroll);
    } else {
        m_guard->column()->addWidget(m_scroll, 1);
    }
    return m_column;
}

void EditorPage::finishForm()
{
    if (m_footSave) {
        QPushButton* foot = createSaveButton(m_formPage, m_footSaveName);
        if (!m_footSaveIcon) {
            foot->setIcon({});
        }
        connect(foot, &QPushButton::clicked, this, [this] { save(); });
        m_column->addWidget(foot);
        m_saveButtons.append(foot);
    }
    // Takes up the spare height, so the fields stay together at the top of a tall page.
    m_column->addStretch();
}

void EditorPage::showForm(std::exception_ptr failure, const QString& failureName,
                          std::function<void()> retry)
{
    // Without a loading stack the form has been visible from the start and there is nothing to
    // switch.
    if (!m_loading) {
        return;
    }
    if (failure) {
        // The retry button is named after the failure: "listFailure" gives "listFailureRetry".
        // Without a retry callback no button is passed.
        m_loading->setFailure(
            friendlyError(failure), QStringLiteral("error_outline"), failureName,
            QStringLiteral("Erişilemedi"),
            retry ? m_loading->retryButton(failureName + QStringLiteral("Retry"), std::move(retry))
                  : nullptr);
    } else {
        // A read tried again after a failure has succeeded.
        m_loading->clearFailure();
    }
    m_loading->showState(false, m_scroll);
    // A failed load keeps saving blocked; a later call without a failure opens it.
    m_formShown = !failure;
    syncSave();
}

QCoro::Task<> EditorPage::save()
{
    // These checks are repeated here because syncSave() greys out only the bar's button, while a
    // foot button can still be pressed. validate() comes last, so it does not run during a save or
    // before the form is shown and ready.
    if (m_saving || !m_formShown || (m_ready && !m_ready()) || !validate()) {
        co_return;
    }
    m_saving = true;
    // At once, also for a write that awaits something before it stores.
    showSaving(m_saveButtons, true);
    // The page may be destroyed while the write is awaited; after that no member may be touched,
    // not even to reset the flag.
    const QPointer<EditorPage> self(this);
    const bool stored = co_await write();
    if (!self) {
        co_return;
    }
    if (!stored) {
        // Cleared before syncSave(), which would otherwise leave the bar's button disabled and the
        // user unable to try again.
        m_saving = false;
        showSaving(m_saveButtons, false);
        syncSave();
        saveFailed();
        co_return;
    }
    // The saving flag stays, so a second press stores nothing more.
    afterSave();
}

// Adds a condition for saving. It is evaluated here and at each syncSave(), and nothing watches
// what it depends on, so the editor has to call syncSave() when that changes.
void EditorPage::saveNeeds(std::function<bool()> ready)
{
    m_ready = std::move(ready);
    syncSave();
}

void EditorPage::syncSave()
{
    if (m_barSave) {
        m_barSave->setEnabled(!m_saving && m_formShown && (!m_ready || m_ready()));
    }
}

void EditorPage::afterSave()
{
    m_guard->closePage();
}

// The leading :: in the body selects the free function; without it the name would resolve to this
// class's own overloads and the call would recurse.
void EditorPage::offerPersons(LinkChoice* choice, const QList<Employee>& persons,
                              const std::function<bool(const Employee&)>& fits)
{
    ::offerPersons(choice, persons, fits);
}

void EditorPage::offerPersons(LinkChoice* choice, const AppState& state,
                              const std::function<bool(const Employee&)>& fits)
{
    offerPersons(choice, state.employees(), fits);
    markPersonsUnread(choice, state.personsUnreadReason());
}

// Differs from the overload above in handing noneText and the unread reason on together, after the
// list has been offered.
void EditorPage::offerPersons(LinkChoice* choice, const AppState& state,
                              const std::function<bool(const Employee&)>& fits,
                              const QString& noneText)
{
    offerPersons(choice, state.employees(), fits);
    promptPersonChoice(choice, noneText, state.personsUnreadReason());
}

// The banner goes into the column at the point of the call, so calling this before the fields are
// added puts it above them. Needs buildForm() first, for both the column and the guard.
DraftEditor* EditorPage::keepDraft(const QString& key, bool isNew, DraftEditor::Collect collect,
                                   DraftEditor::Apply apply, DraftEditor::Reset reset)
{
    m_draft =
        new DraftEditor(key, isNew, std::move(collect), std::move(apply), std::move(reset), this);
    m_column->addWidget(m_draft->createBanner(m_formPage));
    connect(m_draft, &DraftEditor::dirtyChanged, m_guard, &UnsavedChangesGuard::setDirty);
    return m_draft;
}

void EditorPage::restoreDraft()
{
    // A restore is silent by design, so the guard would see an untouched form. Calling changed()
    // marks it dirty, and leaving the page with restored text counts as leaving unsaved changes.
    if (m_draft->restore()) {
        m_draft->changed();
    }
}

// Raises the guard's flag directly, without a draft. Fields of other kinds are passed over, and
// since a plain text box also reports text set by code, fill it before arming.
void EditorPage::armGuardOnTyping(const QList<QWidget*>& fields)
{
    const auto typed = [this] { m_guard->setDirty(true); };
    for (QWidget* field : fields) {
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            connect(line, &QLineEdit::textEdited, this, typed);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
            connect(text, &QPlainTextEdit::textChanged, this, typed);
        }
    }
}

std::optional<QDate> EditorPage::pickDay(const QDate& shown, const QDate& first,
                                         const QDate& last) const
{
    // The range must not be reversed, as std::clamp requires first <= last. With a range from 1
    // January 2024, a shown day in 2020 opens the calendar on 1 January 2024.
    return m_picker(std::clamp(shown, first, last), first, last);
}

DayRow* EditorPage::addDayRow(QBoxLayout* into, DayRow::Spec spec)
{
    return new DayRow(m_formPage, into, std::move(spec),
                      [this](const QDate& shown, const QDate& first, const QDate& last) {
                          return pickDay(shown, first, last);
                      });
}

QButtonGroup* EditorPage::addChoiceChips(QBoxLayout* into,
                                         const QList<std::pair<int, QString>>& chips,
                                         const QString& namePrefix, std::function<void(int)> chosen)
{
    auto* row = new QHBoxLayout;
    QButtonGroup* group = ::addChoiceChips(row, m_formPage, chips, namePrefix);
    // idClicked fires for clicks only, so checking a chip from code does not call `chosen`.
    connect(group, &QButtonGroup::idClicked, this, std::move(chosen));
    row->addStretch();
    into->addLayout(row);
    return group;
}

QButtonGroup* EditorPage::addScrollingChoiceChips(QBoxLayout* into, int height, const QString& name,
                                                  const QList<std::pair<int, QString>>& chips,
                                                  const QString& namePrefix,
                                                  std::function<void(int)> chosen)
{
    auto* row = new ChipScrollRow(height, m_formPage);
    row->setObjectName(name);
    auto* group = new QButtonGroup(this);
    for (const auto& [id, label] : chips) {
        // Each chip's object name is the prefix followed by its id: "kind" and 2 give "kind2".
        row->addChip(label, namePrefix + QString::number(id), group, id);
    }
    connect(group, &QButtonGroup::idClicked, this, std::move(chosen));
    row->finish();
    into->addWidget(row);
    return group;
}

QPlainTextEdit* EditorPage::addTextBox(QBoxLayout* into, const QString& name, int lines, int room)
{
    auto* box = new QPlainTextEdit(m_formPage);
    box->setObjectName(name);
    // Tab moves on to the next field instead of typing a tab character into the text.
    box->setTabChangesFocus(true);
    // The height is fixed from the font: 3 lines at a line spacing of 16 with a room of 20 give 68
    // px. Longer text scrolls inside the box.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + room);
    into->addWidget(box);
    return box;
}

QPlainTextEdit* EditorPage::addLabelledTextBox(QBoxLayout* into, const QString& label,
                                               const QString& name, int lines, int room)
{
    into->addWidget(new QLabel(label, m_formPage));
    return addTextBox(into, name, lines, room);
}
