/*
 * Supplies the pieces that purchasing forms have in common. addBoxedOptional() and addError()
 * place their widgets in the given column and return the pointers the caller needs later, while
 * dayCard() only returns settings that the caller may still change before building the row.
 */
#include "screens/purchasing/purchasing_form.h"

#include <QBoxLayout>
#include <QLabel>

#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/form_errors.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"

namespace PurchasingForm {

// Label and choice share the box, so one call hides or shows both. The caller has to show it once
// the entries are known.
std::pair<QWidget*, LinkChoice*> addBoxedOptional(QBoxLayout* column, QWidget* parent,
                                                  const QString& label, const char* name)
{
    auto* box = new QWidget(parent);
    auto* boxColumn = edgeColumn(box);
    LinkChoice* choice = addOptionalChoice(boxColumn, box, label, name);
    box->hide();
    column->addWidget(box);
    return {box, choice};
}

QString numberOrDay(const QString& number, qint64 dayMs)
{
    return number.isEmpty() ? TurkishFormat::formatShortDateMs(dayMs) : number;
}

QLabel* addError(QBoxLayout* column, QWidget* parent, const char* name)
{
    QLabel* label = FormErrors::message(name, parent, true);
    column->addWidget(label);
    return label;
}

DayRow::Spec dayCard(const char* name, const QString& icon, const QString& label)
{
    return {.name = QLatin1String(name),
            .icon = icon,
            .label = label,
            .dayText = &TurkishFormat::formatShortDate,
            .clearTip = QStringLiteral("Temizle"),
            .first = QDate(2015, 1, 1),
            .last = QDate(2100, 1, 1),
            .card = true};
}

bool isSupplier(const Employee& person)
{
    // The id is required too, because a request links to its supplier by id.
    return person.role == QLatin1String("tedarikci") && person.id;
}

}  // namespace PurchasingForm
