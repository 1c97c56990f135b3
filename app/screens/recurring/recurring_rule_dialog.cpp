#include "screens/recurring/recurring_rule_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "screens/cari/cari_colors.h"
#include "screens/cari/cari_form_parts.h"
#include "services/recurring_rule_list.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

constexpr int kRuleLastDay = 28;

QLabel* ruleMessage(QWidget* owner, const QString& name)
{
    auto* message = new QLabel(owner);
    message->setObjectName(name);
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, CariColors::kOverdue);
    message->setPalette(palette);
    message->hide();
    return message;
}

QString shortDay(qint64 ms)
{
    return TurkishFormat::formatShortDate(QDateTime::fromMSecsSinceEpoch(ms).date());
}

}  // namespace

RecurringRuleDialog::RecurringRuleDialog(const QList<CashBook>& books,
                                         const std::optional<RecurringRule>& rule, QWidget* parent)
    : CutCornerDialog(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("recurringRuleDialog"));
    setWindowTitle(rule ? QStringLiteral("Düzenle") : QStringLiteral("Yeni Tekrarlayan İşlem"));
    setMinimumWidth(520);
    m_income = rule && rule->isIncome;
    m_startMs = rule ? rule->startDate : Clock::nowMs();
    m_endMs = rule ? rule->endDate : std::nullopt;
    auto* column = new QVBoxLayout(this);
    addDialogHeading(column, this);

    auto* chips = new QButtonGroup(this);
    chips->setExclusive(true);
    auto* chipRow = new QHBoxLayout;
    const std::pair<const char*, QString> kinds[] = {{"ruleExpense", QStringLiteral("Gider")},
                                                     {"ruleIncome", QStringLiteral("Gelir")}};
    for (int i = 0; i < 2; ++i) {
        auto* chip = new QPushButton(kinds[i].second, this);
        chip->setObjectName(QLatin1String(kinds[i].first));
        chip->setCheckable(true);
        chip->setChecked((i == 1) == m_income);
        chip->setProperty("variant", QStringLiteral("chip"));
        chips->addButton(chip, i);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    column->addLayout(chipRow);
    connect(chips, &QButtonGroup::idClicked, this, [this](int id) { setIncome(id == 1); });

    column->addWidget(new QLabel(QStringLiteral("Açıklama"), this));
    m_description = new QLineEdit(rule ? rule->description : QString(), this);
    m_description->setObjectName(QStringLiteral("ruleDescription"));
    m_description->setPlaceholderText(QStringLiteral("ör. Ofis Kirası, Maaş"));
    column->addWidget(m_description);
    m_descriptionError = ruleMessage(this, QStringLiteral("ruleDescriptionError"));
    column->addWidget(m_descriptionError);
    connect(m_description, &QLineEdit::textEdited, m_descriptionError, &QLabel::hide);

    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("ruleAmount"));
    if (rule) {
        m_amount->setAmount(rule->amount);
    }

    // The book and the category side by side, the start and the end in one row: the whole dialog
    // stays within a 720-high window.
    auto* choices = new QGridLayout;
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setColumnStretch(0, 1);
    choices->setColumnStretch(1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Kasa/Hesap"), this), 0, 0);
    m_book = new LinkChoice(QStringLiteral("ruleBook"), this);
    m_book->offer(books, &CashBook::name);
    if (rule) {
        // A book no longer handed over stays the rule's until another is chosen.
        m_book->setStored(rule->bookId, RecurringRuleList::kUnknownBook);
    } else if (m_book->count() > 0) {
        m_book->setCurrentIndex(0);
    }
    choices->addWidget(m_book, 1, 0);
    m_bookError = ruleMessage(this, QStringLiteral("ruleBookError"));
    choices->addWidget(m_bookError, 2, 0, 1, 2);

    choices->addWidget(new QLabel(QStringLiteral("Kategori (opsiyonel)"), this), 0, 1);
    m_category = new QLineEdit(rule ? rule->category : QString(), this);
    m_category->setObjectName(QStringLiteral("ruleCategory"));
    choices->addWidget(m_category, 1, 1);
    column->addLayout(choices);

    column->addWidget(new QLabel(QStringLiteral("Ayın Kaçında Üretilsin"), this));
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("ruleDay"));
    for (int day = 1; day <= kRuleLastDay; ++day) {
        m_day->addItem(RecurringRule::dayLabel(day), day);
    }
    m_day->setCurrentIndex(std::clamp(rule ? rule->dayOfMonth : 1, 1, kRuleLastDay) - 1);
    column->addWidget(m_day);

    auto* endRow = new QHBoxLayout;
    m_start = dayButton(this, QStringLiteral("ruleStart"));
    endRow->addWidget(m_start, 1);
    connect(m_start, &QPushButton::clicked, this, &RecurringRuleDialog::pickStart);
    m_end = dayButton(this, QStringLiteral("ruleEnd"));
    m_endClear = new QToolButton(this);
    m_endClear->setObjectName(QStringLiteral("ruleEndClear"));
    m_endClear->setToolTip(QStringLiteral("Bitişi kaldır"));
    m_endClear->setIcon(MaterialIcons::icon(QStringLiteral("close"), palette().text().color(), 16));
    m_endClear->setAutoRaise(true);
    endRow->addWidget(m_end, 1);
    endRow->addWidget(m_endClear);
    column->addLayout(endRow);
    connect(m_end, &QPushButton::clicked, this, &RecurringRuleDialog::pickEnd);
    connect(m_endClear, &QToolButton::clicked, this, [this] {
        m_endMs.reset();
        showDates();
    });

    column->addWidget(new QLabel(QStringLiteral("Not (opsiyonel)"), this));
    m_note = new QLineEdit(rule ? rule->note : QString(), this);
    m_note->setObjectName(QStringLiteral("ruleNote"));
    column->addWidget(m_note);

    addAnswerRow(column, QStringLiteral("Kaydet"), "ruleSave");
    showDates();
    QTimer::singleShot(0, m_description, qOverload<>(&QWidget::setFocus));
}

RecurringRuleDialog::~RecurringRuleDialog() = default;

void RecurringRuleDialog::setIncome(bool income)
{
    m_income = income;
}

void RecurringRuleDialog::pickStart()
{
    if (const auto picked = askDay(this, QDateTime::fromMSecsSinceEpoch(m_startMs).date())) {
        m_startMs = picked->startOfDay().toMSecsSinceEpoch();
        showDates();
    }
}

void RecurringRuleDialog::pickEnd()
{
    const qint64 initial = m_endMs.value_or(m_startMs);
    if (const auto picked = askDay(this, QDateTime::fromMSecsSinceEpoch(initial).date())) {
        m_endMs = picked->startOfDay().toMSecsSinceEpoch();
        showDates();
    }
}

void RecurringRuleDialog::showDates()
{
    m_start->setText(QStringLiteral("Başlangıç: ") + shortDay(m_startMs));
    m_end->setText(m_endMs ? QStringLiteral("Bitiş: ") + shortDay(*m_endMs)
                           : QStringLiteral("Bitiş: yok (süresiz)"));
    m_endClear->setVisible(m_endMs.has_value());
}

void RecurringRuleDialog::accept()
{
    if (m_description->text().trimmed().isEmpty()) {
        m_descriptionError->setText(QStringLiteral("Açıklama girin"));
        m_descriptionError->show();
        m_description->setFocus();
        return;
    }
    if (!m_amount->check()) {
        return;
    }
    if (m_book->count() == 0) {
        m_bookError->setText(QStringLiteral("Önce bir kasa ya da banka hesabı açın"));
        m_bookError->show();
        return;
    }
    CutCornerDialog::accept();
}

RecurringRule RecurringRuleDialog::record() const
{
    RecurringRule rule = m_rule.value_or(RecurringRule());
    if (!m_rule) {
        rule.active = true;
        rule.lastGeneratedMonth.reset();
        rule.createdAt = Clock::nowMs();
    }
    rule.description = m_description->text().trimmed();
    rule.amount = m_amount->amount();
    rule.isIncome = m_income;
    rule.bookId = m_book->chosenId().value_or(0);
    rule.category = m_category->text().trimmed();
    rule.dayOfMonth = m_day->currentData().toInt();
    rule.startDate = m_startMs;
    rule.endDate = m_endMs;
    rule.note = m_note->text().trimmed();
    return rule;
}
