#include "widgets/form_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "theme/app_theme.h"
#include "widgets/form_errors.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

FormDialog::FormDialog(QWidget* parent) : CutCornerDialog(parent) {}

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
    if (look == Look::Form) {
        m_form->setContentsMargins(24, 20, 24, 16);
        heading->setFont(AppTheme::current().titleLarge());
    } else {
        heading->setFont(compactTitleFont(heading->font()));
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

QLabel* FormDialog::addMessage(const char* name, QBoxLayout* into, MessageLook look)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    const QColor error = AppTheme::current().scheme.error;
    if (look == MessageLook::Body) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, error);
        label->setPalette(palette);
    } else {
        label->setWordWrap(look == MessageLook::SmallWrapped);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(error.name()));
    }
    label->hide();
    (into ? into : m_form)->addWidget(label);
    return label;
}

QPushButton* FormDialog::addAnswers(const char* acceptName, const QString& acceptText)
{
    return addAnswerRow(m_form, acceptText, acceptName);
}

void FormDialog::showRefusal(QLabel* label, const QString& message)
{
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
