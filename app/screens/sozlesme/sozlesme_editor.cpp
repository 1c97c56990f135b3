/*
 * Builds the form for one contract, fills it from a stored contract or a kept draft, and turns its
 * input back into a Sozlesme to save. The constructor creates every widget, resets the form,
 * copies in the stored contract, and only then starts watching for changes and restores the draft.
 * formSozlesme is the single reading of the form: validate asks it whether the numbers parse, and
 * write saves what it returns. Draft collection bypasses it and takes the raw text, so input that
 * does not parse yet is kept too.
 */
#include "screens/sozlesme/sozlesme_editor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/sozlesme_operations.h"
#include "providers/app_state.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/day_key.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/draft_editor.h"
#include "widgets/form_errors.h"
#include "widgets/choice_unread.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/labelled_field.h"

namespace {

// Height in pixels given to the scrolling row of kind chips.
constexpr int kTurRowHeight = 48;
// The earliest and latest day that all three date rows accept.
const QDate kSozlesmeFirstDay(2015, 1, 1);
const QDate kSozlesmeLastDay(2100, 1, 1);

// Empty is 0; anything else must read as a number.
std::optional<double> typedNumber(const QLineEdit* field)
{
    // Blanks alone count as empty, so "  " gives 0 while a text that cannot be read gives no
    // value. Callers rely on that difference to tell an omitted number from a wrong one.
    if (field->text().trimmed().isEmpty()) {
        return 0.0;
    }
    return TurkishFormat::parseAmount(field->text());
}

}  // namespace

// Takes the contract to edit, or none for a new one. That choice decides the page title, whether a
// draft is kept, and which id, creation time and document the saved contract carries.
SozlesmeEditor::SozlesmeEditor(AppState& state, std::optional<Sozlesme> sozlesme, QWidget* parent)
    : EditorPage(QStringLiteral("sozlesmeEditor"), parent),
      m_state(state),
      m_sozlesme(std::move(sozlesme)),
      m_counterparty(ClientOffers::offers(SozlesmeOperations::kCounterparty))
{
    const auto& theme = AppTheme::current();
    QVBoxLayout* column = buildForm(
        {m_sozlesme ? QStringLiteral("Sözleşmeyi Düzenle") : QStringLiteral("Yeni Sözleşme")});
    QWidget* page = formPage();
    // Drafts are kept for a new contract only. The callbacks use widgets that are created further
    // down, so none of them may run before the constructor has built the whole form.
    keepDraft(
        kDraftKey, !m_sozlesme, [this] { return collectDraft(); },
        [this](const QJsonObject& draft) { applyDraft(draft); }, [this] { resetForm(); });

    // Seven kinds: the row scrolls sideways on a narrow page instead of being cut.
    QList<std::pair<int, QString>> kinds;
    // The chip's id is the kind's integer value. setTur finds the chip by that same number, so the
    // two must stay equal.
    for (int i = 0; i < kSozlesmeTuruCount; ++i) {
        kinds.append({i, sozlesmeTuruLabel(static_cast<SozlesmeTuru>(i))});
    }
    m_turChips =
        addScrollingChoiceChips(column, kTurRowHeight, QStringLiteral("sozlesmeTurChoices"), kinds,
                                QStringLiteral("sozlesmeTur_"), [this](int i) {
                                    setTur(static_cast<SozlesmeTuru>(i));
                                    draft()->optionChanged();
                                });

    m_title = addLabelledLine(column, page, QStringLiteral("Başlık *"), "sozlesmeTitleField");
    m_title->setPlaceholderText(QStringLiteral("ör. ABC İnşaat Ofis Kira Sözleşmesi"));
    m_title->addAction(
        MaterialIcons::icon(QStringLiteral("description"), theme.scheme.onSurfaceVariant),
        QLineEdit::LeadingPosition);
    m_titleError = FormErrors::message("sozlesmeTitleError", page);
    column->addWidget(m_titleError);
    // textEdited fires for the user's typing but not for setText, so filling the form from code
    // leaves the message alone. That is why resetForm hides the messages itself.
    connect(m_title, &QLineEdit::textEdited, m_titleError, &QWidget::hide);

    // Where no counterparty is offered, m_cari stays null, and each method that uses it has to
    // test for that first.
    if (m_counterparty) {
        auto* cariLabel = namedLabel(QStringLiteral("sozlesmeCariLabel"), page,
                                     QStringLiteral("İlgili Cari (opsiyonel)"));
        column->addWidget(cariLabel);
        m_cari = new LinkChoice(QStringLiteral("sozlesmeCariChoice"), page);
        m_cari->setNoneText(QStringLiteral("—"));
        column->addWidget(m_cari);
        connect(m_cari, &LinkChoice::picked, this, [this] { draft()->optionChanged(); });
    }

    m_project = addOptionalChoice(column, page, QStringLiteral("İlgili Proje (opsiyonel)"),
                                  "sozlesmeProjectChoice");
    connect(m_project, &LinkChoice::picked, this, [this] { draft()->optionChanged(); });

    // Amount and yearly increase side by side, each with its message under it.
    auto* numbers = new QHBoxLayout;
    // Builds one labelled number field with its suffix and message. The error parameter is a
    // reference to the member pointer, so the call itself sets m_amountError or m_rateError.
    // Capturing by reference is fine because the lambda is used only inside this constructor.
    const auto addNumber = [&](const QString& label, const char* name, const char* errorName,
                               const QString& suffix, QLineEdit* field, QLabel*& error) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, page));
        auto* line = new QHBoxLayout;
        field->setObjectName(QLatin1String(name));
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        line->addWidget(field, 1);
        if (!suffix.isEmpty()) {
            line->addWidget(new QLabel(suffix, page));
        }
        box->addLayout(line);
        error = FormErrors::message(errorName, page);
        box->addWidget(error);
        connect(field, &QLineEdit::textEdited, error, &QWidget::hide);
        numbers->addLayout(box, 1);
    };
    // The amount is optional (empty is 0) and never negative.
    m_amount = new MoneyField(QString(),
                              {Validators::AmountSign::NotNegative, true, kAmountMessage}, page);
    addNumber(QStringLiteral("Tutar (opsiyonel)"), "sozlesmeAmountField", "sozlesmeAmountError", {},
              m_amount, m_amountError);
    m_rate = new QLineEdit(page);
    addNumber(QStringLiteral("Yıllık artış"), "sozlesmeRateField", "sozlesmeRateError",
              QStringLiteral("%"), m_rate, m_rateError);
    column->addLayout(numbers);

    // The empty text also decides whether the day can be cleared: the start row passes none and
    // gets no clearing cross, while the end and renewal rows pass a prompt and get one once a day
    // is set.
    const auto addDate = [&](const char* name, const QString& icon, const QString& label,
                             const QString& emptyText) {
        DayRow* row = addDayRow(column, {.name = QLatin1String(name),
                                         .icon = icon,
                                         .label = label,
                                         .emptyText = emptyText,
                                         .dayText = &TurkishFormat::formatBriefDate,
                                         .clear = emptyText.isEmpty() ? DayRow::Clear::none
                                                                      : DayRow::Clear::crossWhenSet,
                                         .clearTip = QStringLiteral("Temizle"),
                                         .first = kSozlesmeFirstDay,
                                         .last = kSozlesmeLastDay});
        connect(row, &DayRow::picked, this, [this] { draft()->optionChanged(); });
        // The draft catches up with a cleared day at the next change that saves it.
        return row;
    };
    m_start = addDate("sozlesmeStartRow", QStringLiteral("calendar_today"),
                      QStringLiteral("Başlangıç: "), {});
    m_end = addDate("sozlesmeEndRow", QStringLiteral("event"), QStringLiteral("Bitiş: "),
                    QStringLiteral("Bitiş tarihi seç (opsiyonel)"));
    m_renewal = addDate("sozlesmeRenewalRow", QStringLiteral("notifications"),
                        QStringLiteral("Hatırlatma: "),
                        QStringLiteral("Yenileme/hatırlatma tarihi (opsiyonel)"));

    m_responsible = addLabelledLine(column, page, QStringLiteral("Sorumlu kişi (opsiyonel)"),
                                    "sozlesmeResponsibleField");

    m_note = addLabelledTextBox(column, QStringLiteral("Not (opsiyonel)"),
                                QStringLiteral("sozlesmeNoteField"));
    column->addStretch();

    // Sets the defaults a new contract starts from, the current moment as start among them. It
    // needs all the widgets above to exist, and it comes before the stored values because it would
    // wipe them.
    resetForm();
    if (m_sozlesme) {
        m_title->setText(m_sozlesme->title);
        // The shared field writer: 0 leaves the field empty.
        m_amount->setAmount(m_sozlesme->amount);
        m_rate->setText(TurkishFormat::fieldText(m_sozlesme->increaseRate));
        m_responsible->setText(m_sozlesme->responsiblePerson);
        m_note->setPlainText(m_sozlesme->note);
        setTur(m_sozlesme->tur);
        setCounterparty(m_sozlesme->employeeId);
        m_project->setStored(m_sozlesme->projectId);
        m_start->setValue(m_sozlesme->startDate);
        m_end->setValue(m_sozlesme->endDate);
        m_renewal->setValue(m_sozlesme->renewalDate);
    }
    // The stored person has already been chosen at this point; this adds the persons that can be
    // picked instead.
    fillCounterparties();
    // Watching begins once the fields hold their initial values, and before the draft is restored
    // below.
    draft()->watch(m_title);
    draft()->watch(m_amount);
    draft()->watch(m_rate);
    draft()->watch(m_responsible);
    draft()->watch(m_note);
    // A restored draft counts as typed: the page is changed and the draft saved again.
    restoreDraft();
    // The project was chosen by its id alone, from the contract or the draft; the names to choose
    // from are offered only here.
    offerChoices(m_project, SozlesmeOperations::projects(), &Project::name, kProjectsUnread);
    // Runs once control is back in the event loop, after the constructor has finished. With the
    // title field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_title, [title = m_title] { title->setFocus(); });
}

void SozlesmeEditor::fillCounterparties()
{
    if (!m_cari) {
        return;
    }
    // Only persons with one of these two roles can be picked; everyone else on the person list is
    // left out.
    offerPersons(m_cari, m_state, [](const Employee& person) {
        return person.role == QStringLiteral("musteri") ||
               person.role == QStringLiteral("tedarikci");
    });
}

void SozlesmeEditor::setCounterparty(std::optional<qint64> id)
{
    if (m_cari) {
        // The person list is handed over so that the id can be shown under a full name.
        m_cari->setStored(id, m_state.employees(), &Employee::fullName);
    }
}

std::optional<qint64> SozlesmeEditor::counterpartyId() const
{
    // On a client, where no person is offered, the stored counterparty stays as it is.
    if (!m_cari) {
        return m_sozlesme ? m_sozlesme->employeeId : std::nullopt;
    }
    return m_cari->chosenId();
}

void SozlesmeEditor::setTur(SozlesmeTuru tur)
{
    // Keeps the member and the checked chip in step. formSozlesme and collectDraft read the
    // member, never the chip, so the kind should be changed only through here.
    m_tur = tur;
    m_turChips->button(static_cast<int>(tur))->setChecked(true);
}

DayRow* SozlesmeEditor::dayRow(DateRow row) const
{
    // Whatever is neither start nor end falls through to the renewal row, so a new DateRow value
    // needs its own case.
    return row == DateRow::start ? m_start : row == DateRow::end ? m_end : m_renewal;
}

// Returns nothing when the amount or the rate cannot be read. An empty title or an end before the
// start is not noticed here; validate checks those.
std::optional<Sozlesme> SozlesmeEditor::formSozlesme() const
{
    const std::optional<double> rate = typedNumber(m_rate);
    if (m_amount->reading().message || !rate) {
        return std::nullopt;
    }
    Sozlesme sozlesme(m_title->text().trimmed(), m_tur);
    sozlesme.id = m_sozlesme ? m_sozlesme->id : std::nullopt;
    sozlesme.employeeId = counterpartyId();
    sozlesme.projectId = m_project->chosenId();
    sozlesme.amount = m_amount->amount();
    sozlesme.increaseRate = *rate;
    // Dereferenced without a test: the start must always hold a day. resetForm sets one, and its
    // row offers no clearing cross.
    sozlesme.startDate = *m_start->value();
    sozlesme.endDate = m_end->value();
    sozlesme.renewalDate = m_renewal->value();
    sozlesme.responsiblePerson = m_responsible->text().trimmed();
    sozlesme.note = m_note->toPlainText().trimmed();
    if (m_sozlesme) {
        // The form has no field for these two, so they are carried over from the stored contract;
        // without this, an edit would lose them.
        sozlesme.createdAt = m_sozlesme->createdAt;
        sozlesme.documentId = m_sozlesme->documentId;
    } else {
        // Taken anew at each call, so the creation time of a new contract is that of the call
        // whose result is saved.
        sozlesme.createdAt = Clock::nowMs();
    }
    return sozlesme;
}

// Checks the title, then the dates, then the numbers. The first two stop at once, so their message
// appears alone, while a bad amount and a bad rate are reported together.
bool SozlesmeEditor::validate()
{
    if (m_title->text().trimmed().isEmpty()) {
        m_titleError->setText(QStringLiteral("Başlık gerekli."));
        m_titleError->show();
        FormErrors::revealFirst({m_title});
        return false;
    }
    // By calendar day: an end on the start's own day is accepted.
    if (const std::optional<qint64> end = m_end->value();
        end && DayKey::dateOfStamp(*end) < DayKey::dateOfStamp(*m_start->value())) {
        return FormErrors::refuse(this, QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."),
                                  {m_end->button()});
    }
    // From here on at least one of the two numbers is known to be unreadable.
    if (formSozlesme()) {
        return true;
    }
    // Each field that is no number says so; the form keeps its input.
    const std::optional<QString> amountRefusal = m_amount->reading().message;
    if (amountRefusal) {
        m_amountError->setText(*amountRefusal);
        m_amountError->show();
    }
    const bool badRate = !typedNumber(m_rate);
    if (badRate) {
        m_rateError->setText(kRateMessage);
        m_rateError->show();
    }
    // A field that reads well goes in as null, so the list names only the refused ones, the amount
    // before the rate.
    FormErrors::revealFirst({amountRefusal ? m_amount : nullptr, badRate ? m_rate : nullptr});
    return false;
}

// Dereferences the form's contract without a test, so it may run only after validate has returned
// true for the same input.
QCoro::Task<bool> SozlesmeEditor::write()
{
    // On a failure the reason shows and the form keeps its input, and a new contract its draft.
    return storeTelling(SozlesmeOperations::save(*formSozlesme()),
                        [this](const Sozlesme& stored) { emit saved(stored); });
}

QJsonObject SozlesmeEditor::collectDraft() const
{
    // Amount and rate are stored as typed, so a half-finished number comes back unchanged. The
    // kind is stored as its integer, so reordering the SozlesmeTuru values would change the
    // meaning of drafts already kept.
    return QJsonObject{
        {QStringLiteral("title"), m_title->text()},
        {QStringLiteral("amount"), m_amount->text()},
        {QStringLiteral("increaseRate"), m_rate->text()},
        {QStringLiteral("responsiblePerson"), m_responsible->text()},
        {QStringLiteral("note"), m_note->toPlainText()},
        {QStringLiteral("employeeId"),
         DraftEditor::jsonOf(m_counterparty ? counterpartyId() : std::nullopt)},
        {QStringLiteral("projectId"), DraftEditor::jsonOf(m_project->chosenId())},
        {QStringLiteral("tur"), static_cast<int>(m_tur)},
        {QStringLiteral("startDate"), DraftEditor::jsonOf(m_start->value())},
        {QStringLiteral("endDate"), DraftEditor::jsonOf(m_end->value())},
        {QStringLiteral("renewalDate"), DraftEditor::jsonOf(m_renewal->value())},
    };
}

// A text missing from the draft empties its field, because an absent JSON value reads as an empty
// string. A missing person, project or kind leaves the current choice as it is.
void SozlesmeEditor::applyDraft(const QJsonObject& draft)
{
    m_title->setText(draft.value(QStringLiteral("title")).toString());
    m_amount->setText(draft.value(QStringLiteral("amount")).toString());
    m_rate->setText(draft.value(QStringLiteral("increaseRate")).toString());
    m_responsible->setText(draft.value(QStringLiteral("responsiblePerson")).toString());
    m_note->setPlainText(draft.value(QStringLiteral("note")).toString());
    // On a client no office person id is taken over from a draft.
    if (const std::optional<qint64> id =
            DraftEditor::integerOf(draft, QStringLiteral("employeeId"));
        id && m_counterparty) {
        setCounterparty(id);
    }
    if (const std::optional<qint64> id =
            DraftEditor::integerOf(draft, QStringLiteral("projectId"))) {
        m_project->setStored(id);
    }
    const std::optional<qint64> tur = DraftEditor::integerOf(draft, QStringLiteral("tur"));
    // With seven kinds 0 to 6 are accepted, and a 7 leaves the current kind in place. Without the
    // check setTur would look up a chip that does not exist and call through a null pointer.
    if (tur && *tur >= 0 && *tur < kSozlesmeTuruCount) {
        setTur(static_cast<SozlesmeTuru>(*tur));
    }
    DraftEditor::applyDays(
        draft, {{"startDate", m_start}, {"endDate", m_end}, {"renewalDate", m_renewal}});
}

// Returns the form to an untouched new contract. It serves both the constructor and the draft
// keeper, and does not touch m_sozlesme.
void SozlesmeEditor::resetForm()
{
    m_title->clear();
    m_amount->clear();
    m_rate->clear();
    m_responsible->clear();
    m_note->clear();
    m_titleError->hide();
    m_amountError->hide();
    m_rateError->hide();
    setTur(SozlesmeTuru::musteri);
    // The stamp carries the time of day, which is why validate compares calendar days.
    m_start->setValue(Clock::nowMs());
    m_end->setValue(std::nullopt);
    m_renewal->setValue(std::nullopt);
    setCounterparty(std::nullopt);
    m_project->setStored(std::nullopt);
}
