/*
 * Wraps a calendar in the cut-corner dialog, limited to a range of days. pick() is the whole round
 * trip: it builds the dialog, waits for the answer and reads the selected day only when it was
 * accepted.
 */
#include "widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                                   QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("datePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(first, last);
    // Brings the opening day into the range, which needs `first` not to be after `last`: with a
    // range ending in 2030, an initial day in 2035 opens on the last day allowed.
    m_calendar->setSelectedDate(qBound(first, initial, last));
    // A double click or Enter on a day accepts it at once, as the "Seç" button does.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    column->addWidget(m_calendar);
    addAnswerRow(column, QStringLiteral("Seç"), "pickButton");
}

QDate DatePickerDialog::date() const
{
    return m_calendar->selectedDate();
}

std::optional<QDate> DatePickerDialog::pick(QWidget* parent, const QDate& initial,
                                            const QDate& first, const QDate& last)
{
    DatePickerDialog dialog(initial, first, last, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.date();
}
