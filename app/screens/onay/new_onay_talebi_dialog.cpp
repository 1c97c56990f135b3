/*
 * Builds one form for three kinds of request and shows only the sections the chosen kind needs.
 * The chips, the person picker and the day span write their state or signal a change, and
 * refresh() then sets visibility, the note's label and the send button. On sending, accept() first
 * asks for a person and check() tests the fields of the current kind; request() then reads only
 * that kind's fields, so values left in hidden sections aren't filed.
 */
#include "screens/onay/new_onay_talebi_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/onay/onay_talebi_texts.h"
#include "theme/app_theme.h"
#include "utils/day_key.h"
#include "widgets/day_span.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/persons_unread.h"
#include "widgets/text_colour.h"

namespace {

const QString kAmountRefusal = QStringLiteral("Geçerli bir tutar girin");
const QString kDaysRefusal = QStringLiteral("Başlangıç ve bitiş tarihi seçin");

}  // namespace

NewOnayTalebiDialog::NewOnayTalebiDialog(const QList<Employee>& persons,
                                         const QList<Project>& projects,
                                         std::optional<qint64> linkedPerson, QWidget* parent)
    : FormDialog(parent),
      m_linkedPerson(linkedPerson),
      m_category(OnayTalebiTexts::kDefaultCategory)
{
    setObjectName(QStringLiteral("newOnayTalebiDialog"));
    setMinimumWidth(520);
    const auto& theme = AppTheme::current();
    QVBoxLayout* column = startForm(QStringLiteral("Yeni Talep"));
    column->setSpacing(8);

    QList<Chip> kinds;
    // Each chip's id is the number of its enum value, which lets the click handler cast the id
    // straight back to OnayTuru.
    for (const OnayTuru tur : {OnayTuru::avans, OnayTuru::harcama, OnayTuru::izin}) {
        kinds.append({OnayTalebiTexts::kindChip(tur), QStringLiteral("kindChip_%1").arg(int(tur)),
                      int(tur)});
    }
    m_kinds = addChips(kinds, int(m_kind));
    connect(m_kinds, &QButtonGroup::idClicked, this,
            [this](int id) { setKind(static_cast<OnayTuru>(id)); });

    // With a linked person no picker is made and m_person stays null, so code outside this block
    // has to test it before use.
    if (offersPicker()) {
        m_person = addChoice(QStringLiteral("Çalışan *"), "personPicker");
        m_person->setPlaceholderText(QStringLiteral("Çalışan *"));
        // Plain code-unit order of the names.
        offerPersons(m_person, persons,
                     [](const Employee& person) { return person.isWorker() && person.id; });
        // Picking a person is what enables the send button, through refresh().
        connect(m_person, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    }

    m_amountBlock = addSection();
    m_amount =
        addMoney(QStringLiteral("Tutar *"), "amountField",
                 {Validators::AmountSign::Positive, false, kAmountRefusal}, m_amountBlock.column);
    m_amount->setMessageLabel(
        addMessage("amountError", m_amountBlock.column, MessageLook::SmallWrapped));

    m_expenseBlock = addSection();
    auto* caption = new QLabel(QStringLiteral("Kategori"), this);
    setTextColour(caption, theme.scheme.onSurfaceVariant, 12);
    m_expenseBlock.column->addWidget(caption);
    const QStringList categories = OnayTalebiTexts::categories();
    QButtonGroup* categoryChips =
        addChips(categories, QStringLiteral("categoryChip_"), 0, m_expenseBlock.column);
    // The chip ids are positions in the category list. The default category must be in that list:
    // indexOf() would otherwise give -1, an id no button has.
    categoryChips->button(int(categories.indexOf(m_category)))->setChecked(true);
    connect(categoryChips, &QButtonGroup::idClicked, this,
            [this](int id) { m_category = OnayTalebiTexts::categories().value(id); });
    m_project =
        addChoice(QStringLiteral("Proje (opsiyonel)"), "projectPicker", m_expenseBlock.column);
    m_project->setNoneText(QStringLiteral("—"));
    m_project->offer(projects, &Project::name);

    m_leaveBlock = addSection();
    QButtonGroup* leaveTypes =
        addChips(LeaveTypes::labels(), QStringLiteral("leaveTypeChip_"), 0, m_leaveBlock.column);
    // The ids are cast to and from LeaveType, so LeaveTypes::labels() has to keep the order of the
    // enum.
    leaveTypes->button(int(m_leaveType))->setChecked(true);
    connect(leaveTypes, &QButtonGroup::idClicked, this,
            [this](int id) { m_leaveType = static_cast<LeaveType>(id); });
    m_days = new DaySpan(
        this, m_leaveBlock.column,
        {.startName = QStringLiteral("startDayButton"),
         .endName = QStringLiteral("endDayButton"),
         .startEmpty = QStringLiteral("Başlangıç tarihi seç *"),
         .endEmpty = QStringLiteral("Bitiş tarihi seç *"),
         .dayText = &OnayTalebiTexts::dayText,
         .emptyShown = &QDate::currentDate},
        [this](const QDate& shown, const QDate& first) { return pickDay(shown, first); });
    // A refusal about missing days is out of date once a day changes, so it is cleared before
    // refresh() fits the dialog's size again.
    connect(m_days, &DaySpan::changed, this, [this] {
        showRefusal(m_dateError, {});
        refresh();
    });
    m_dateError = addMessage("dateError", m_leaveBlock.column, MessageLook::SmallWrapped);

    m_noteLabel = namedLabel(QStringLiteral("noteLabel"), this);
    column->addWidget(m_noteLabel);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("noteField"));
    column->addWidget(m_note);

    m_send = addAnswers("sendButton", QStringLiteral("Gönder"));
    // Hides what the starting kind doesn't need: for avans the expense and leave sections go and
    // the amount stays.
    refresh();
    // Without a picker the amount is the first thing to fill in, and it is visible because the
    // dialog starts with avans.
    if (!offersPicker()) {
        m_amount->setFocus();
    }
}

void NewOnayTalebiDialog::showPersonsUnread(const std::optional<QString>& reason)
{
    if (!m_person) {
        return;
    }
    markPersonsUnread(m_person, reason);
    adjustSize();
}

// Serves both chip clicks and calls from code. Checking the button doesn't lead back here, because
// idClicked comes only from clicks. Refusals of the previous kind are cleared, but typed values
// stay in their fields and reappear when the user switches back.
void NewOnayTalebiDialog::setKind(OnayTuru kind)
{
    m_kind = kind;
    m_kinds->button(int(kind))->setChecked(true);
    showRefusal(m_amount->messageLabel(), {});
    showRefusal(m_dateError, {});
    refresh();
}

void NewOnayTalebiDialog::setStartDay(const QDate& day)
{
    m_days->setStart(day);
}

void NewOnayTalebiDialog::setEndDay(const QDate& day)
{
    m_days->setEnd(day);
}

std::optional<QDate> NewOnayTalebiDialog::endDay() const
{
    return m_days->end();
}

// Sets all that depends on the kind or the person: avans shows the amount, harcama the amount with
// category and project, izin only type and days. Call it after changing either.
void NewOnayTalebiDialog::refresh()
{
    const bool money = m_kind != OnayTuru::izin;
    m_amountBlock.widget->setVisible(money);
    m_expenseBlock.widget->setVisible(m_kind == OnayTuru::harcama);
    m_leaveBlock.widget->setVisible(m_kind == OnayTuru::izin);
    m_noteLabel->setText(m_kind == OnayTuru::harcama ? QStringLiteral("Ne için harcandı? *")
                                                     : QStringLiteral("Not (opsiyonel)"));
    // Null until addAnswers() has returned at the end of the constructor.
    if (m_send) {
        m_send->setEnabled(selectedPerson().has_value());
    }
    adjustSize();
}

std::optional<qint64> NewOnayTalebiDialog::selectedPerson() const
{
    // The linked person takes precedence; the picker counts only without one.
    if (m_linkedPerson) {
        return m_linkedPerson;
    }
    return m_person ? m_person->chosenId() : std::nullopt;
}

// Doesn't validate the fields itself: missing days simply leave leaveStartYmd or leaveEndYmd
// unset. Only a missing person gives no request.
std::optional<OnayTalebi> NewOnayTalebiDialog::request() const
{
    const std::optional<qint64> person = selectedPerson();
    if (!person) {
        return std::nullopt;
    }
    OnayTalebi talep(m_note->text().trimmed(), *person, m_kind);
    if (m_kind == OnayTuru::izin) {
        talep.leaveTypeIndex = int(m_leaveType);
        if (m_days->start()) {
            talep.leaveStartYmd = DayKey::of(*m_days->start());
        }
        if (m_days->end()) {
            talep.leaveEndYmd = DayKey::of(*m_days->end());
        }
        // Leave returns here, so an amount typed before switching to izin isn't filed.
        return talep;
    }
    talep.amount = m_amount->amount();
    // m_category holds a value from the start, so without this test an avans would be filed with
    // the default category.
    if (m_kind == OnayTuru::harcama) {
        talep.category = m_category;
        talep.projectId = m_project->chosenId();
    }
    return talep;
}

void NewOnayTalebiDialog::accept()
{
    // The disabled button alone doesn't guard this, since accept() can also be called directly.
    if (selectedPerson()) {
        FormDialog::accept();
    }
}

void NewOnayTalebiDialog::check()
{
    if (m_kind == OnayTuru::izin) {
        // One refusal covers either missing day; it is tied to the start button even when only the
        // end is missing.
        refuseIf(!m_days->start() || !m_days->end(), m_days->startButton(), m_dateError,
                 kDaysRefusal);
    } else {
        checkMoney(m_amount);
    }
}
