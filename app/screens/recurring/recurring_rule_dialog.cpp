/*
 * Builds the form for a monthly income or expense rule, either from an existing rule or with
 * starting values for a new one. Direction, start and end are held in members, not in widgets: the
 * chips and day pickers change them, and showDates() writes the dates onto the buttons. check()
 * shows the first refusal it meets, and record() combines the members and fields with the original
 * rule.
 */
#include "screens/recurring/recurring_rule_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "services/recurring_rule_list.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/cari_form_parts.h"
#include "widgets/link_choice.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/money_field.h"

namespace {

// The highest day on offer. Each month has a 28th, while 29, 30 and 31 are missing in some.
constexpr int kRuleLastDay = 28;

}  // namespace

// Direction and dates are set before any widget is built, because the chips need the direction for
// their initial choice and showDates() reads the dates at the end.
RecurringRuleDialog::RecurringRuleDialog(const QList<CashBook>& books,
                                         const std::optional<RecurringRule>& rule, QWidget* parent)
    : FormDialog(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("recurringRuleDialog"));
    setMinimumWidth(520);
    // A new rule starts as an expense.
    m_income = rule && rule->isIncome;
    m_startMs = rule ? rule->startDate : Clock::nowMs();
    m_endMs = rule ? rule->endDate : std::nullopt;
    QVBoxLayout* column =
        startForm(rule ? QStringLiteral("Düzenle") : QStringLiteral("Yeni Tekrarlayan İşlem"),
                  "dialogTitle", Look::Compact);

    // The ids 0 and 1 carry the direction: the same numbers select the initial chip and are turned
    // back into m_income on a click.
    connect(addChips({{QStringLiteral("Gider"), QStringLiteral("ruleExpense"), 0},
                      {QStringLiteral("Gelir"), QStringLiteral("ruleIncome"), 1}},
                     m_income ? 1 : 0),
            &QButtonGroup::idClicked, this, [this](int id) { m_income = id == 1; });

    m_description = addLine(QStringLiteral("Açıklama"), "ruleDescription",
                            rule ? rule->description : QString());
    m_description->setPlaceholderText(QStringLiteral("ör. Ofis Kirası, Maaş"));
    m_descriptionError =
        addMessageFor(m_description, "ruleDescriptionError", nullptr, MessageLook::Body);

    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("ruleAmount"));
    if (rule) {
        m_amount->setAmount(rule->amount);
    }

    // The book and the category side by side, the start and the end in one row: the whole dialog
    // stays within a 720-high window.
    const Pair choices = addPair();
    m_book = addChoice(QStringLiteral("Kasa/Hesap"), "ruleBook", choices.left);
    m_book->offer(books, &CashBook::name);
    if (rule) {
        // A book no longer handed over stays the rule's until another is chosen.
        m_book->setStored(rule->bookId, RecurringRuleList::kUnknownBook);
    } else if (m_book->count() > 0) {
        // A new rule starts on the first book handed over. With no books nothing is selected, and
        // check() refuses the form.
        m_book->setCurrentIndex(0);
    }
    m_category = addLine(QStringLiteral("Kategori (opsiyonel)"), "ruleCategory",
                         rule ? rule->category : QString(), choices.right);
    m_bookError = addMessage("ruleBookError", nullptr, MessageLook::Body);

    column->addWidget(new QLabel(QStringLiteral("Ayın Kaçında Üretilsin"), this));
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("ruleDay"));
    // The day itself is stored as item data, so record() does not depend on the wording of the
    // label.
    for (int day = 1; day <= kRuleLastDay; ++day) {
        m_day->addItem(RecurringRule::dayLabel(day), day);
    }
    // Index 0 is day 1, hence the minus one. A stored 31 is clamped to 28 and selects index 27; a
    // stored 0 becomes 1 and selects index 0.
    m_day->setCurrentIndex(std::clamp(rule ? rule->dayOfMonth : 1, 1, kRuleLastDay) - 1);
    column->addWidget(m_day);

    auto* endRow = new QHBoxLayout;
    m_start = dayButton(this, QStringLiteral("ruleStart"));
    endRow->addWidget(m_start, 1);
    connect(m_start, &QPushButton::clicked, this, &RecurringRuleDialog::pickStart);
    m_end = dayButton(this, QStringLiteral("ruleEnd"));
    m_endClear = headToolButton(QStringLiteral("ruleEndClear"), QStringLiteral("close"),
                                QStringLiteral("Bitişi kaldır"), this, {}, 16);
    endRow->addWidget(m_end, 1);
    endRow->addWidget(m_endClear);
    column->addLayout(endRow);
    connect(m_end, &QPushButton::clicked, this, &RecurringRuleDialog::pickEnd);
    // No value in m_endMs means the rule has no end.
    connect(m_endClear, &QToolButton::clicked, this, [this] {
        m_endMs.reset();
        showDates();
    });

    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "ruleNote", rule ? rule->note : QString());

    addAnswers("ruleSave");
    // Comes after both day buttons and the clear button exist, since it writes to all three; it
    // gives them their first state.
    showDates();
    // Deferred until the event loop runs again, after the constructor is done. With m_description
    // as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_description, qOverload<>(&QWidget::setFocus));
}

RecurringRuleDialog::~RecurringRuleDialog() = default;

// A cancelled picker changes nothing. With the end on 10 March and a start picked on 15 March,
// both become 15 March.
void RecurringRuleDialog::pickStart()
{
    if (const auto picked = pickDay(QDateTime::fromMSecsSinceEpoch(m_startMs).date())) {
        // startOfDay() gives the first valid moment of the day in local time, also where a clock
        // change skips midnight.
        m_startMs = picked->startOfDay().toMSecsSinceEpoch();
        // An end before the start would make a rule that never posts: the end moves along.
        if (m_endMs && *m_endMs < m_startMs) {
            m_endMs = m_startMs;
        }
        showDates();
    }
}

// The picker opens on the present end, or on the start while there is none, and is handed the
// start as well. A cancelled picker leaves the end as it was.
void RecurringRuleDialog::pickEnd()
{
    const qint64 initial = m_endMs.value_or(m_startMs);
    const QDate start = QDateTime::fromMSecsSinceEpoch(m_startMs).date();
    if (const auto picked = pickDay(QDateTime::fromMSecsSinceEpoch(initial).date(), start)) {
        m_endMs = picked->startOfDay().toMSecsSinceEpoch();
        showDates();
    }
}

// Has to run after each change to m_startMs or m_endMs, as the buttons do not follow the members
// by themselves. The clear button shows only while there is an end to remove.
void RecurringRuleDialog::showDates()
{
    m_start->setText(QStringLiteral("Başlangıç: ") + TurkishFormat::formatShortDateMs(m_startMs));
    m_end->setText(m_endMs ? QStringLiteral("Bitiş: ") + TurkishFormat::formatShortDateMs(*m_endMs)
                           : QStringLiteral("Bitiş: yok (süresiz)"));
    m_endClear->setVisible(m_endMs.has_value());
}

// Each test runs only if the one before it passed: with both description and amount missing, only
// the description is reported. A description of spaces alone counts as empty.
void RecurringRuleDialog::check()
{
    // One refusal at a time, in the order of the fields.
    if (refuseIf(m_description->text().trimmed().isEmpty(), m_description, m_descriptionError,
                 QStringLiteral("Açıklama girin")) &&
        checkMoney(m_amount)) {
        refuseIf(m_book->count() == 0, m_book, m_bookError,
                 QStringLiteral("Önce bir kasa ya da banka hesabı açın"));
    }
}

RecurringRule RecurringRuleDialog::record() const
{
    // Starting from the original keeps whatever the form does not edit, such as the creation time
    // and the last generated month of an existing rule.
    RecurringRule rule = m_rule.value_or(RecurringRule());
    // Only a new rule gets these; setting them on an edit would reactivate a paused rule and
    // forget the month it last generated.
    if (!m_rule) {
        rule.active = true;
        rule.lastGeneratedMonth.reset();
        rule.createdAt = Clock::nowMs();
    }
    rule.description = m_description->text().trimmed();
    rule.amount = m_amount->amount();
    rule.isIncome = m_income;
    // Without a chosen book the id is 0.
    rule.bookId = m_book->chosenId().value_or(0);
    rule.category = m_category->text().trimmed();
    rule.dayOfMonth = m_day->currentData().toInt();
    rule.startDate = m_startMs;
    rule.endDate = m_endMs;
    rule.note = m_note->text().trimmed();
    return rule;
}
