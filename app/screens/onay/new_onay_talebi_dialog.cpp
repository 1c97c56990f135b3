#include "screens/onay/new_onay_talebi_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "screens/onay/onay_talebi_texts.h"
#include "theme/app_theme.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

const QString kAmountRefusal = QStringLiteral("Geçerli bir tutar girin");
const QString kDaysRefusal = QStringLiteral("Başlangıç ve bitiş tarihi seçin");

QPushButton* newChip(const QString& text, const QString& name, QWidget* parent)
{
    auto* chip = new QPushButton(text, parent);
    chip->setObjectName(name);
    chip->setCheckable(true);
    chip->setProperty("variant", QStringLiteral("chip"));
    return chip;
}

QLabel* newError(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    return label;
}

void showRefusal(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

}  // namespace

NewOnayTalebiDialog::NewOnayTalebiDialog(const QList<Employee>& persons,
                                         const QList<Project>& projects,
                                         std::optional<qint64> linkedPerson, QWidget* parent)
    : CutCornerDialog(parent),
      m_linkedPerson(linkedPerson),
      m_category(OnayTalebiTexts::kDefaultCategory)
{
    setObjectName(QStringLiteral("newOnayTalebiDialog"));
    setWindowTitle(QStringLiteral("Yeni Talep"));
    setMinimumWidth(520);
    const auto& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Yeni Talep"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(theme.titleLarge());
    column->addWidget(title);

    auto* kindRow = new QHBoxLayout;
    m_kinds = new QButtonGroup(this);
    for (const OnayTuru tur : {OnayTuru::avans, OnayTuru::harcama, OnayTuru::izin}) {
        QPushButton* chip = newChip(OnayTalebiTexts::kindChip(tur),
                                    QStringLiteral("kindChip_%1").arg(int(tur)), this);
        m_kinds->addButton(chip, int(tur));
        kindRow->addWidget(chip);
    }
    kindRow->addStretch();
    m_kinds->button(int(m_kind))->setChecked(true);
    connect(m_kinds, &QButtonGroup::idClicked, this,
            [this](int id) { setKind(static_cast<OnayTuru>(id)); });
    column->addLayout(kindRow);

    if (offersPicker()) {
        column->addWidget(new QLabel(QStringLiteral("Çalışan *"), this));
        m_person = new LinkChoice(QStringLiteral("personPicker"), this);
        m_person->setPlaceholderText(QStringLiteral("Çalışan *"));
        QList<Employee> workers;
        for (const Employee& person : persons) {
            if (person.role == QStringLiteral("calisan") && person.id) {
                workers.append(person);
            }
        }
        // Plain code-unit order of the names.
        std::sort(workers.begin(), workers.end(), [](const Employee& a, const Employee& b) {
            return QString::compare(a.fullName, b.fullName, Qt::CaseSensitive) < 0;
        });
        m_person->offer(workers, &Employee::fullName);
        connect(m_person, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
        column->addWidget(m_person);
    }

    m_amountBlock = new QWidget(this);
    auto* amountColumn = new QVBoxLayout(m_amountBlock);
    amountColumn->setContentsMargins(0, 0, 0, 0);
    amountColumn->addWidget(new QLabel(QStringLiteral("Tutar *"), m_amountBlock));
    m_amount =
        new MoneyField(QStringLiteral("amountField"),
                       {Validators::AmountSign::Positive, false, kAmountRefusal}, m_amountBlock);
    amountColumn->addWidget(m_amount);
    m_amountError = newError(QStringLiteral("amountError"), m_amountBlock);
    amountColumn->addWidget(m_amountError);
    connect(m_amount, &QLineEdit::textEdited, this, [this] { showRefusal(m_amountError, {}); });
    column->addWidget(m_amountBlock);

    m_expenseBlock = new QWidget(this);
    auto* expenseColumn = new QVBoxLayout(m_expenseBlock);
    expenseColumn->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Kategori"), m_expenseBlock);
    caption->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(theme.scheme.onSurfaceVariant.name()));
    expenseColumn->addWidget(caption);
    auto* categoryRow = new QHBoxLayout;
    m_categories = new QButtonGroup(this);
    const QStringList categories = OnayTalebiTexts::categories();
    for (int i = 0; i < categories.size(); ++i) {
        QPushButton* chip =
            newChip(categories[i], QStringLiteral("categoryChip_%1").arg(i), m_expenseBlock);
        chip->setChecked(categories[i] == m_category);
        m_categories->addButton(chip, i);
        categoryRow->addWidget(chip);
    }
    categoryRow->addStretch();
    connect(m_categories, &QButtonGroup::idClicked, this,
            [this](int id) { m_category = OnayTalebiTexts::categories().value(id); });
    expenseColumn->addLayout(categoryRow);
    expenseColumn->addWidget(new QLabel(QStringLiteral("Proje (opsiyonel)"), m_expenseBlock));
    m_project = new LinkChoice(QStringLiteral("projectPicker"), m_expenseBlock);
    m_project->setNoneText(QStringLiteral("—"));
    m_project->offer(projects, &Project::name);
    expenseColumn->addWidget(m_project);
    column->addWidget(m_expenseBlock);

    m_leaveBlock = new QWidget(this);
    auto* leaveColumn = new QVBoxLayout(m_leaveBlock);
    leaveColumn->setContentsMargins(0, 0, 0, 0);
    auto* typeRow = new QHBoxLayout;
    m_leaveTypes = new QButtonGroup(this);
    for (int i = 0; i < LeaveTypes::kCount; ++i) {
        QPushButton* chip = newChip(LeaveTypes::label(static_cast<LeaveType>(i)),
                                    QStringLiteral("leaveTypeChip_%1").arg(i), m_leaveBlock);
        chip->setChecked(i == int(m_leaveType));
        m_leaveTypes->addButton(chip, i);
        typeRow->addWidget(chip);
    }
    typeRow->addStretch();
    connect(m_leaveTypes, &QButtonGroup::idClicked, this,
            [this](int id) { m_leaveType = static_cast<LeaveType>(id); });
    leaveColumn->addLayout(typeRow);
    m_startButton = new QPushButton(m_leaveBlock);
    m_startButton->setObjectName(QStringLiteral("startDayButton"));
    m_startButton->setProperty("variant", QStringLiteral("outlined"));
    connect(m_startButton, &QPushButton::clicked, this, &NewOnayTalebiDialog::pickStart);
    leaveColumn->addWidget(m_startButton);
    m_endButton = new QPushButton(m_leaveBlock);
    m_endButton->setObjectName(QStringLiteral("endDayButton"));
    m_endButton->setProperty("variant", QStringLiteral("outlined"));
    connect(m_endButton, &QPushButton::clicked, this, &NewOnayTalebiDialog::pickEnd);
    leaveColumn->addWidget(m_endButton);
    m_dateError = newError(QStringLiteral("dateError"), m_leaveBlock);
    leaveColumn->addWidget(m_dateError);
    column->addWidget(m_leaveBlock);

    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    column->addWidget(m_noteLabel);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("noteField"));
    column->addWidget(m_note);

    addAnswerRow(column, QStringLiteral("Gönder"), "sendButton");
    m_send = findChild<QPushButton*>(QStringLiteral("sendButton"));
    refresh();
    if (!offersPicker()) {
        m_amount->setFocus();
    }
}

void NewOnayTalebiDialog::setKind(OnayTuru kind)
{
    m_kind = kind;
    m_kinds->button(int(kind))->setChecked(true);
    showRefusal(m_amountError, {});
    showRefusal(m_dateError, {});
    refresh();
}

void NewOnayTalebiDialog::setStartDay(const QDate& day)
{
    m_start = day;
    if (m_end && *m_end < day) {
        m_end = day;
    }
    showRefusal(m_dateError, {});
    refresh();
}

void NewOnayTalebiDialog::setEndDay(const QDate& day)
{
    // The end never lies before the start.
    m_end = m_start && day < *m_start ? *m_start : day;
    showRefusal(m_dateError, {});
    refresh();
}

void NewOnayTalebiDialog::pickStart()
{
    const auto day =
        DatePickerDialog::pick(this, m_start.value_or(QDate::currentDate()), firstDay(), lastDay());
    if (day) {
        setStartDay(*day);
    }
}

void NewOnayTalebiDialog::pickEnd()
{
    const QDate initial = m_end ? *m_end : m_start.value_or(QDate::currentDate());
    const auto day = DatePickerDialog::pick(this, initial, m_start.value_or(firstDay()), lastDay());
    if (day) {
        setEndDay(*day);
    }
}

void NewOnayTalebiDialog::refresh()
{
    const bool money = m_kind != OnayTuru::izin;
    m_amountBlock->setVisible(money);
    m_expenseBlock->setVisible(m_kind == OnayTuru::harcama);
    m_leaveBlock->setVisible(m_kind == OnayTuru::izin);
    m_noteLabel->setText(m_kind == OnayTuru::harcama ? QStringLiteral("Ne için harcandı? *")
                                                     : QStringLiteral("Not (opsiyonel)"));
    m_startButton->setText(m_start
                               ? QStringLiteral("Başlangıç: ") + OnayTalebiTexts::dayText(*m_start)
                               : QStringLiteral("Başlangıç tarihi seç *"));
    m_endButton->setText(m_end ? QStringLiteral("Bitiş: ") + OnayTalebiTexts::dayText(*m_end)
                               : QStringLiteral("Bitiş tarihi seç *"));
    if (m_send) {
        m_send->setEnabled(selectedPerson().has_value());
    }
    adjustSize();
}

std::optional<qint64> NewOnayTalebiDialog::selectedPerson() const
{
    if (m_linkedPerson) {
        return m_linkedPerson;
    }
    return m_person ? m_person->chosenId() : std::nullopt;
}

std::optional<OnayTalebi> NewOnayTalebiDialog::request() const
{
    const std::optional<qint64> person = selectedPerson();
    if (!person) {
        return std::nullopt;
    }
    OnayTalebi talep(m_note->text().trimmed(), *person, m_kind);
    if (m_kind == OnayTuru::izin) {
        talep.leaveTypeIndex = int(m_leaveType);
        if (m_start) {
            talep.leaveStartYmd = OnayTalebiTexts::dateToYmd(*m_start);
        }
        if (m_end) {
            talep.leaveEndYmd = OnayTalebiTexts::dateToYmd(*m_end);
        }
        return talep;
    }
    talep.amount = m_amount->amount();
    if (m_kind == OnayTuru::harcama) {
        talep.category = m_category;
        talep.projectId = m_project->chosenId();
    }
    return talep;
}

void NewOnayTalebiDialog::accept()
{
    if (!selectedPerson()) {
        return;
    }
    if (m_kind == OnayTuru::izin) {
        if (!m_start || !m_end) {
            showRefusal(m_dateError, kDaysRefusal);
            return;
        }
    } else if (const std::optional<QString> refusal = m_amount->reading().message) {
        showRefusal(m_amountError, *refusal);
        m_amount->setFocus();
        return;
    }
    CutCornerDialog::accept();
}
