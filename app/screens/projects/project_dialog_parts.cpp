/*
 * Builds the recurring parts of a project dialog: the titled column, labelled lines, error
 * messages, the stock drop-down and the day button. The functions keep no state; each puts its
 * widgets into the layout it is given and returns the one the caller still needs. A dialog starts
 * with column() and passes that layout on to the others. fillFromMaterial() then carries a stock
 * choice into the fields, and ProjectDayButton holds the date by itself.
 */
#include "screens/projects/project_dialog_parts.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "widgets/cut_corner_dialog.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

const QDate kFirstDay(2015, 1, 1);
const QDate kLastDay(2100, 1, 1);

}  // namespace

namespace ProjectDialogParts {

QVBoxLayout* column(CutCornerDialog* dialog, const QString& title, int width, bool wrapTitle)
{
    dialog->setWindowTitle(title);
    dialog->setMinimumWidth(width);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    auto* label = new QLabel(title, dialog);
    label->setObjectName(QStringLiteral("dialogTitle"));
    label->setFont(AppTheme::current().titleLarge());
    // Without wrapping, a long title widens the dialog beyond `width`, which is only its minimum.
    label->setWordWrap(wrapTitle);
    column->addWidget(label);
    return column;
}

QLineEdit* addLine(QBoxLayout* into, QWidget* owner, const char* name, const QString& label,
                   const QString& text)
{
    into->addWidget(new QLabel(label, owner));
    auto* field = new QLineEdit(text, owner);
    field->setObjectName(QLatin1String(name));
    into->addWidget(field);
    return field;
}

QLabel* addMessage(QBoxLayout* into, QWidget* owner, const char* name, bool wrap)
{
    auto* label = new QLabel(owner);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(wrap);
    // The colour is written into the style once, so a label built earlier keeps it if the theme
    // changes later.
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    into->addWidget(label);
    return label;
}

void showMessage(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// Sorts the caller's own list, and does so even when it then returns null. Callers must check the
// result before using it.
LinkChoice* addStockChoice(QBoxLayout* into, QWidget* owner, const QString& name,
                           QList<StokMalzeme>& materials, std::optional<qint64> stored)
{
    // Materials of the same name keep the order they came in, so the list looks the same on each
    // opening.
    std::stable_sort(materials.begin(), materials.end(),
                     [](const StokMalzeme& a, const StokMalzeme& b) { return a.name < b.name; });
    if (materials.isEmpty()) {
        return nullptr;
    }
    into->addWidget(new QLabel(QStringLiteral("Stoktan seç (opsiyonel)"), owner));
    auto* choice = new LinkChoice(name, owner);
    choice->setNoneText(QStringLiteral("— elle gir —"));
    choice->offer(materials, &StokMalzeme::name);
    choice->setStored(stored);
    into->addWidget(choice);
    return choice;
}

// A null material, as for a line typed by hand, leaves all three fields as they are, so typed text
// is not lost.
void fillFromMaterial(const StokMalzeme* material, QLineEdit* description, QLineEdit* unit,
                      MoneyField* cost)
{
    if (!material) {
        return;
    }
    description->setText(material->name);
    unit->setText(material->unit);
    // A material without a cost must not wipe a price already entered: with 120 in the field, a
    // cost price of 0 leaves 120, while 95 replaces it.
    if (material->costPrice > 0) {
        cost->setAmount(material->costPrice);
    }
}

}  // namespace ProjectDialogParts

ProjectDayButton::ProjectDayButton(QWidget* owner, const char* name)
    : m_button(new QPushButton(owner)), m_openedAt(Clock::nowMs())
{
    m_button->setObjectName(QLatin1String(name));
    m_button->setFlat(true);
    m_button->setIcon(MaterialIcons::icon(QStringLiteral("calendar_today"),
                                          AppTheme::current().scheme.primary, 20));
    m_button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 0;"));
    // The click handler reaches this object through `this`, but is tied to the life of `owner`.
    // The object must therefore outlive the last click and stay where it was built.
    QObject::connect(m_button, &QPushButton::clicked, owner, [this, owner] {
        // The calendar opens on the day picked before, or on the day the dialog was opened.
        const QDate initial = m_day.value_or(QDateTime::fromMSecsSinceEpoch(m_openedAt).date());
        if (const std::optional<QDate> day =
                DatePickerDialog::pick(owner, initial, kFirstDay, kLastDay)) {
            setDay(*day);
        }
    });
    show();
}

qint64 ProjectDayButton::dateMs() const
{
    return m_day ? m_day->startOfDay().toMSecsSinceEpoch() : m_openedAt;
}

void ProjectDayButton::setDay(const QDate& day)
{
    m_day = day;
    show();
}

void ProjectDayButton::show()
{
    m_button->setText(QLocale(QLocale::Turkish, QLocale::Turkey)
                          .toString(QDateTime::fromMSecsSinceEpoch(dateMs()).date(),
                                    QStringLiteral("dd MMM yyyy")));
}
