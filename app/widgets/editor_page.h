#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "models/employee.h"
#include "utils/friendly_error.h"
#include "widgets/choice_unread.h"
#include "widgets/day_row.h"
#include "widgets/draft_editor.h"
#include "widgets/link_choice.h"
#include "widgets/save_button.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

class AppState;
class LoadingStack;
class QButtonGroup;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class UnsavedChangesGuard;

// Everything of an editor page but its fields: the title bar with the back arrow and "Kaydet",
// the fields on a scrolling page, the unsaved-changes guard, a new record's draft, the day
// picker, the reading of the choices its links are picked from, and the save: the input is
// checked (the first field in error revealed), written while the buttons say
// "Kaydediliyor...", the draft of a new record marked saved and the page closed (or what the
// editor does after its save instead, afterSave()); a failed
// write shows friendlyError's sentence and keeps the input, and a second press while a save
// runs stores nothing more. An editor gives its fields, its check and its write:
//
//   QVBoxLayout* column = buildForm({title, ...});
//   ... the fields ...
//   finishForm();
//   bool validate() override;              // refusals shown, revealFirst
//   QCoro::Task<bool> write() override;    // co_await store(Operations::save(record))
class EditorPage : public QWidget {
    Q_OBJECT
public:
    // Picks a day between `first` and `last`, opened on `initial`; none when dismissed.
    using DatePicker = std::function<std::optional<QDate>(const QDate& initial, const QDate& first,
                                                          const QDate& last)>;

    // Checks, writes and closes; one save at a time.
    QCoro::Task<> save();
    bool isSaving() const { return m_saving; }
    UnsavedChangesGuard* guard() const { return m_guard; }
    // A new record's draft; null where the editor keeps none.
    DraftEditor* draft() const { return m_draft; }
    // Whether the choices read by offerChoices() have come.
    bool choicesLoaded() const { return m_choicesLoaded; }

    void setDatePicker(DatePicker picker) { m_picker = std::move(picker); }

protected:
    struct Form {
        QString title;
        // The title bar's "Kaydet".
        QString barSaveName = QStringLiteral("barSaveButton");
        // A filled "Kaydet" at the foot of the fields as well, put there by finishForm().
        bool footSave = false;
        QString footSaveName = QStringLiteral("saveButton");
        // The fields wait under a spinner for what the page reads first (showForm()).
        bool loads = false;
        // The page's own buttons in the title bar, before "Kaydet", made in its content.
        std::function<QList<QWidget*>(QWidget* content)> barActions;
        // "Kaydet" in the title bar; without it the foot's saves alone.
        bool barSave = true;
        // The foot's "Kaydet" with the save icon, else its text alone.
        bool footSaveIcon = true;
        // The fields' column's margins and the room between its fields, where not the usual.
        std::optional<QMargins> margins = {};
        std::optional<int> spacing = {};
    };

    EditorPage(const QString& objectName, QWidget* parent);

    // The guard, the title bar and the scrolling page; returns the fields' column.
    QVBoxLayout* buildForm(const Form& form);
    // The page the fields are made in.
    QWidget* formPage() const { return m_formPage; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // Ends the fields: the foot's "Kaydet" when the form has one, then the room left.
    void finishForm();
    // Null without Form::barSave.
    QPushButton* barSaveButton() const { return m_barSave; }
    // The title bar's "Kaydet" works only while `ready` holds (as "a person is chosen") and the
    // fields are shown (not under a form's first read or its failure), and a save is refused
    // otherwise. syncSave() asks again after each change `ready` reads.
    void saveNeeds(std::function<bool()> ready);
    void syncSave();
    // Under Form::loads: the fields, or the failure of the first read (named `failureName`).
    // With `retry`, the failure offers "Tekrar Dene" ("<failureName>Retry"), which shows the
    // spinner and calls it; the read it starts calls showForm() again with its outcome.
    void showForm(std::exception_ptr failure = {},
                  const QString& failureName = QStringLiteral("editorError"),
                  std::function<void()> retry = {});

    // The editor's check before a write: false refuses, its messages shown and the first field
    // in error revealed (FormErrors::revealFirst).
    virtual bool validate() { return true; }
    // The write, through store(); whether the record was stored.
    virtual QCoro::Task<bool> write() = 0;
    // After a refused write, while the page is still shown and its buttons say "Kaydet" again.
    virtual void saveFailed() {}
    // After a stored record, while the page is still shown: the page closes. An editor that
    // goes on from its record (to the record's lines) opens that instead; the save stays done,
    // so a press meanwhile stores nothing more.
    virtual void afterSave();

    // Runs `writing` while the buttons say "Kaydediliyor...". The stored record, the draft of a
    // new record then marked saved; none when the write failed (its friendlyError sentence
    // shows and the input stays) or the page went meanwhile.
    template <typename T>
    QCoro::Task<std::optional<T>> store(QCoro::Task<T> writing);
    // The same, telling `told` the stored record; whether it was stored.
    template <typename T>
    QCoro::Task<bool> storeTelling(QCoro::Task<T> writing,
                                   std::type_identity_t<std::function<void(const T&)>> told);

    // Reads the records `choice` offers, each under `label`; a stored link stays chosen. A
    // failed read leaves the choice as it was, marked by markChoiceUnread() with `unreadText`
    // ("Projeler okunamadı") and its friendlyError sentence.
    template <class R, class Label>
    QCoro::Task<> offerChoices(LinkChoice* choice, QCoro::Task<QList<R>> reading, Label label,
                               QString unreadText);
    // Reads at once the records several links are picked from (an operation's editor choices).
    // Each link of `links` is marked by markChoiceUnread() with its text and, when the read
    // failed, its friendlyError sentence; then, while the page is still shown, `fill` is given
    // what was read, or null after a failure, to offer it. A page may read as it is built: a
    // read done before the page is placed still fills it.
    template <class C>
    QCoro::Task<> readChoices(QCoro::Task<C> reading, QList<std::pair<LinkChoice*, QString>> links,
                              std::type_identity_t<std::function<void(const C*)>> fill);
    // The persons that `fits` takes, by name in the Turkish alphabet's order.
    static void offerPersons(LinkChoice* choice, const QList<Employee>& persons,
                             const std::function<bool(const Employee&)>& fits);
    // The same from the persons of `state`, the choice marked by markPersonsUnread() while they
    // could not be read, so that an empty list is not taken for none.
    static void offerPersons(LinkChoice* choice, const AppState& state,
                             const std::function<bool(const Employee&)>& fits);
    // The same into a required choice, which says what is missing by promptPersonChoice():
    // "Seçin", or `noneText` ("Kayıtlı tedarikçi yok") when no one fits.
    static void offerPersons(LinkChoice* choice, const AppState& state,
                             const std::function<bool(const Employee&)>& fits,
                             const QString& noneText);

    // A new record's input kept as the draft `key`, its banner at the top of the fields; the
    // guard follows the draft's changed flag. Call restoreDraft() once the form is filled.
    DraftEditor* keepDraft(const QString& key, bool isNew, DraftEditor::Collect collect,
                           DraftEditor::Apply apply, DraftEditor::Reset reset);
    // Applies a stored draft; a restored draft counts as typed.
    void restoreDraft();
    // Typing in these text fields (line or plain text edits) makes leaving ask first.
    void armGuardOnTyping(const QList<QWidget*>& fields);

    // Asks for a day between `first` and `last`, opened on `shown` or the nearest limit.
    std::optional<QDate> pickDay(const QDate& shown, const QDate& first, const QDate& last) const;
    // A day of the record in `into`, picked through pickDay().
    DayRow* addDayRow(QBoxLayout* into, DayRow::Spec spec);
    // A plain text box `lines` lines high and `room` more on the form page, added to `into`;
    // Tab leaves it.
    QPlainTextEdit* addTextBox(QBoxLayout* into, const QString& name, int lines = 3, int room = 16);
    // The same under its plain label (as "Not (opsiyonel)").
    QPlainTextEdit* addLabelledTextBox(QBoxLayout* into, const QString& label, const QString& name,
                                       int lines = 3, int room = 16);
    // A row of exclusive choice chips on the form page, added to `into` with the room left
    // after them; each chip is named `namePrefix` and its id, and a click tells `chosen` the id.
    // The group checks a chip by id (`button(id)`).
    QButtonGroup* addChoiceChips(QBoxLayout* into, const QList<std::pair<int, QString>>& chips,
                                 const QString& namePrefix, std::function<void(int)> chosen);
    // The same in a row `height` high named `name` that scrolls sideways on a narrow page
    // instead of cutting its chips.
    QButtonGroup* addScrollingChoiceChips(QBoxLayout* into, int height, const QString& name,
                                          const QList<std::pair<int, QString>>& chips,
                                          const QString& namePrefix,
                                          std::function<void(int)> chosen);

private:
    QPushButton* makeBarSave(QWidget* content, const QString& name);

    UnsavedChangesGuard* m_guard = nullptr;
    QPushButton* m_barSave = nullptr;
    QList<QPushButton*> m_saveButtons;
    LoadingStack* m_loading = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_formPage = nullptr;
    QVBoxLayout* m_column = nullptr;
    bool m_footSave = false;
    QString m_footSaveName;
    bool m_footSaveIcon = true;
    DraftEditor* m_draft = nullptr;
    DatePicker m_picker;
    bool m_saving = false;
    // False while the fields of a form that loads wait under the spinner or its failure: they
    // are not filled yet, and a save would store them blank over the record.
    bool m_formShown = true;
    bool m_choicesLoaded = false;
    std::function<bool()> m_ready;
};

template <typename T>
QCoro::Task<std::optional<T>> EditorPage::store(QCoro::Task<T> writing)
{
    const QPointer<EditorPage> self(this);
    std::optional<T> stored = co_await saveShowingProgress(this, m_saveButtons, std::move(writing));
    if (!self) {
        co_return std::nullopt;
    }
    if (!stored) {
        m_saving = false;
        co_return std::nullopt;
    }
    if (m_draft) {
        m_draft->recordSaved();
    }
    co_return stored;
}

template <typename T>
QCoro::Task<bool> EditorPage::storeTelling(QCoro::Task<T> writing,
                                           std::type_identity_t<std::function<void(const T&)>> told)
{
    const std::optional<T> stored = co_await store(std::move(writing));
    if (stored) {
        told(*stored);
    }
    co_return stored.has_value();
}

template <class R, class Label>
QCoro::Task<> EditorPage::offerChoices(LinkChoice* choice, QCoro::Task<QList<R>> reading,
                                       Label label, QString unreadText)
{
    const QPointer<QWidget> self(this);
    QList<R> records;
    try {
        records = co_await std::move(reading);
    } catch (...) {
        if (self) {
            markChoiceUnread(choice, unreadText, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    choice->offer(records, label);
    markChoiceUnread(choice, unreadText, std::nullopt);
    m_choicesLoaded = true;
}

template <class C>
QCoro::Task<> EditorPage::readChoices(QCoro::Task<C> reading,
                                      QList<std::pair<LinkChoice*, QString>> links,
                                      std::type_identity_t<std::function<void(const C*)>> fill)
{
    const QPointer<QWidget> self(this);
    std::optional<C> choices;
    std::optional<QString> failure;
    try {
        choices = co_await std::move(reading);
    } catch (...) {
        failure = friendlyError(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    // Choices that could not be read say so where they are, not as a firm without them.
    for (const auto& [choice, unreadText] : links) {
        markChoiceUnread(choice, unreadText, failure);
    }
    m_choicesLoaded = m_choicesLoaded || choices.has_value();
    fill(choices ? &*choices : nullptr);
}
