#include "screens/purchasing/purchasing_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "providers/app_state.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/link_choice.h"

namespace PurchasingForm {

namespace {

constexpr int kNoteLines = 2;

}  // namespace

QLineEdit* addLine(QBoxLayout* column, QWidget* parent, const QString& label, const char* name)
{
    column->addWidget(new QLabel(label, parent));
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    column->addWidget(field);
    return field;
}

LinkChoice* addChoice(QBoxLayout* column, QWidget* parent, const QString& label, const char* name)
{
    column->addWidget(new QLabel(label, parent));
    auto* choice = new LinkChoice(QLatin1String(name), parent);
    column->addWidget(choice);
    return choice;
}

QPlainTextEdit* addNote(QBoxLayout* column, QWidget* parent, const QString& label, const char* name)
{
    column->addWidget(new QLabel(label, parent));
    auto* note = new QPlainTextEdit(parent);
    note->setObjectName(QLatin1String(name));
    note->setTabChangesFocus(true);
    note->setFixedHeight(note->fontMetrics().lineSpacing() * kNoteLines + 24);
    column->addWidget(note);
    return note;
}

QLabel* addError(QBoxLayout* column, QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    column->addWidget(label);
    return label;
}

void showError(QLabel* label, const QString& message)
{
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

QPushButton* addCard(QBoxLayout* row, QWidget* parent, const QString& icon, const char* name)
{
    const auto& scheme = AppTheme::current().scheme;
    auto* card = new QPushButton(parent);
    card->setObjectName(QLatin1String(name));
    card->setIcon(MaterialIcons::icon(icon, scheme.primary, 20));
    card->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 14px 14px; "
                                       "background: %1; color: %2; border: none; "
                                       "border-radius: 12px; font-weight: 500; }"
                                       "QPushButton:hover { background: %3; }")
                            .arg(scheme.surfaceContainerLow.name(), scheme.onSurface.name(),
                                 scheme.surfaceContainerHigh.name()));
    row->addWidget(card, 1);
    return card;
}

QToolButton* addClearButton(QBoxLayout* row, QWidget* parent, const char* name)
{
    auto* clear = new QToolButton(parent);
    clear->setObjectName(QLatin1String(name));
    clear->setToolTip(QStringLiteral("Temizle"));
    clear->setAutoRaise(true);
    clear->setIcon(
        MaterialIcons::icon(QStringLiteral("clear"), AppTheme::current().scheme.onSurface));
    row->addWidget(clear);
    return clear;
}

std::optional<QDate> pickDay(QWidget* parent, const QDate& initial)
{
    return DatePickerDialog::pick(parent, initial, QDate(2015, 1, 1), QDate(2100, 1, 1));
}

QList<Employee> suppliers(const AppState& state)
{
    QList<Employee> found;
    for (const Employee& person : state.employees()) {
        if (person.role == QLatin1String("tedarikci") && person.id) {
            found.append(person);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Employee& a, const Employee& b) { return a.fullName < b.fullName; });
    return found;
}

}  // namespace PurchasingForm
