/*
 * Shows a calendar in a modal dialog and returns the chosen day. pick() owns the whole run: it
 * creates the dialog, waits for the answer and deletes it.
 */
#include "screens/cari/day_picker_dialog.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

DayPickerDialog::DayPickerDialog(const QDate& preselected, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("dayPickerDialog"));
    auto* column = new QVBoxLayout(this);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("dayPickerCalendar"));
    m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
    // Follows the range on purpose: the calendar moves a day outside it to the nearer bound, so 5
    // March 2014 opens on 1 January 2015.
    m_calendar->setSelectedDate(preselected);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    column->addWidget(m_calendar);
    addAnswerRow(column, QStringLiteral("Seç"), "dayPickerChoose");
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate DayPickerDialog::date() const
{
    return m_calendar->selectedDate();
}

std::optional<QDate> DayPickerDialog::pick(QWidget* parent, const QDate& preselected)
{
    // exec() runs an event loop in which the parent can be destroyed, taking the dialog along. The
    // pointer is null then, and deleting null does nothing.
    QPointer<DayPickerDialog> dialog = new DayPickerDialog(preselected, parent);
    const int result = dialog->exec();
    std::optional<QDate> picked;
    if (dialog && result == QDialog::Accepted) {
        picked = dialog->date();
    }
    delete dialog;
    return picked;
}
