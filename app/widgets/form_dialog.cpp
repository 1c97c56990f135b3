#include "widgets/form_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "theme/app_theme.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/form_errors.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

FormDialog::FormDialog(QWidget* parent, Frame frame) : CutCornerDialog(parent, frame) {}

QFont FormDialog::compactTitleFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return AppThemeData::scaled(font, 1.25);
}

QVBoxLayout* FormDialog::startForm(const QString& title, const char* titleName, Look look)
{
    setWindowTitle(title);
    m_form = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QLatin1String(titleName));
    if (look == Look::Compact) {
        heading->setFont(compactTitleFont(heading->font()));
    } else if (look != Look::Plain) {
        m_form->setContentsMargins(24, 20, 24, 16);
        heading->setFont(look == Look::Form ? AppTheme::current().titleLarge()
                                            : AppTheme::current().titleMedium());
    }
    m_form->addWidget(heading);
    return m_form;
}

QButtonGroup* FormDialog::addChips(const QList<Chip>& chips, int chosen, QBoxLayout* into)
{
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* row = new QHBoxLayout;
    for (const Chip& chip : chips) {
        auto* button = new QPushButton(chip.label, this);
        button->setObjectName(chip.name);
        button->setCheckable(true);
        button->setChecked(chip.id == chosen);
        button->setProperty("variant", QStringLiteral("chip"));
        group->addButton(button, chip.id);
        row->addWidget(button);
    }
    row->addStretch();
    (into ? into : m_form)->addLayout(row);
    return group;
}

FormDialog::Section FormDialog::addSection(QBoxLayout* into)
{
    auto* widget = new QWidget(this);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    (into ? into : m_form)->addWidget(widget);
    return {widget, column};
}

FormDialog::Pair FormDialog::addPair()
{
    auto* row = new QHBoxLayout;
    const Pair pair{new QVBoxLayout, new QVBoxLayout};
    row->addLayout(pair.left, 1);
    row->addLayout(pair.right, 1);
    m_form->addLayout(row);
    return pair;
}

QLineEdit* FormDialog::addLine(const QString& label, const char* name, const QString& text,
                               QBoxLayout* into)
{
    into = into ? into : m_form;
    into->addWidget(new QLabel(label, this));
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QLatin1String(name));
    into->addWidget(field);
    return field;
}

LinkChoice* FormDialog::addChoice(const QString& label, const char* name, QBoxLayout* into)
{
    into = into ? into : m_form;
    into->addWidget(new QLabel(label, this));
    auto* choice = new LinkChoice(QLatin1String(name), this);
    into->addWidget(choice);
    return choice;
}

MoneyField* FormDialog::addMoney(const QString& label, const char* name,
                                 const Validators::AmountRule& rule, QBoxLayout* into)
{
    return MoneyField::addLabelled(into ? into : m_form, this, label, QLatin1String(name), rule);
}

QButtonGroup* FormDialog::addChips(const QStringList& labels, const QString& namePrefix,
                                   int firstId, QBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new QPushButton(labels[i], this);
        chip->setObjectName(namePrefix + QString::number(firstId + i));
        chip->setCheckable(true);
        chip->setProperty("variant", QStringLiteral("chip"));
        group->addButton(chip, firstId + i);
        row->addWidget(chip);
    }
    row->addStretch();
    (into ? into : m_form)->addLayout(row);
    return group;
}

QLabel* FormDialog::addMessage(const char* name, QBoxLayout* into, MessageLook look)
{
    QLabel* label = makeMessage(name, look);
    (into ? into : m_form)->addWidget(label);
    return label;
}

QLabel* FormDialog::makeMessage(const char* name, MessageLook look)
{
    const QColor error =
        m_messageColor.isValid() ? m_messageColor : AppTheme::current().scheme.error;
    if (look == MessageLook::Small || look == MessageLook::SmallWrapped) {
        return FormErrors::message(name, this, look == MessageLook::SmallWrapped, error);
    }
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    if (look == MessageLook::Body) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, error);
        label->setPalette(palette);
    } else {
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #C62828;"));
    }
    label->hide();
    return label;
}

QLabel* FormDialog::addMessageFor(QLineEdit* field, const char* name, QBoxLayout* into,
                                  MessageLook look)
{
    QLabel* label = addMessage(name, into, look);
    connect(field, &QLineEdit::textEdited, label, &QLabel::hide);
    return label;
}

QPushButton* FormDialog::addAnswers(const char* acceptName, const QString& acceptText)
{
    return addAnswerRow(m_form, acceptText, acceptName);
}

QDialogButtonBox* FormDialog::addBoxAnswers(const char* acceptName, const QString& acceptText,
                                            const char* cancelName, bool acceptIsDefault)
{
    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole)
        ->setObjectName(QLatin1String(cancelName));
    QPushButton* confirm = box->addButton(acceptText, QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QLatin1String(acceptName));
    confirm->setDefault(acceptIsDefault);
    m_form->addWidget(box);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &FormDialog::accept);
    return box;
}

void FormDialog::showRefusal(QLabel* label, const QString& message)
{
    if (!label) {
        return;
    }
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

bool FormDialog::refuseIf(bool refused, QWidget* field, QLabel* label, const QString& message)
{
    showRefusal(label, refused ? message : QString());
    if (refused) {
        m_refused.append(field);
    }
    return !refused;
}

bool FormDialog::checkMoney(MoneyField* field)
{
    const bool passed = field->check();
    if (!passed) {
        m_refused.append(field);
    }
    return passed;
}

void FormDialog::accept()
{
    m_refused.clear();
    check();
    if (m_refused.isEmpty()) {
        CutCornerDialog::accept();
        return;
    }
    FormErrors::revealFirst(m_refused);
}

std::optional<QDate> FormDialog::pickDay(const QDate& initial, const QDate& first,
                                         const QDate& last)
{
    return m_picker ? m_picker(initial, first, last)
                    : DatePickerDialog::pick(this, initial, first, last);
}

DayRow* FormDialog::addDayRow(DayRow::Spec spec, QBoxLayout* into)
{
    if (!spec.first.isValid()) {
        spec.first = QDate(2015, 1, 1);
    }
    if (!spec.last.isValid()) {
        spec.last = QDate(2100, 1, 1);
    }
    return new DayRow(this, into ? into : m_form, std::move(spec),
                      [this](const QDate& shown, const QDate& first, const QDate& last) {
                          return pickDay(shown, first, last);
                      });
}
