/*
 * Lets the user pick a day on a calendar and a time below it, and joins the two into one
 * QDateTime. Both fields are filled at construction, so chosen() returns a value even if nothing
 * was touched or the dialog was cancelled; the caller has to look at the dialog's result first.
 */
#include "screens/servis/visit_picker_dialog.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "utils/clock.h"
#include "utils/turkish_format.h"

VisitPickerDialog::VisitPickerDialog(const std::optional<QDateTime>& current, QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("visitPickerDialog"));
    QVBoxLayout* column =
        startForm(QStringLiteral("Planlanan Ziyaret"), "dialogTitle", Look::Medium);
    const QDate today = Clock::now().date();
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("visitDate"));
    m_calendar->setLocale(TurkishFormat::locale());
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    // Opened in 2025, the calendar runs from 1 January 2024 to 1 January 2030.
    m_calendar->setMinimumDate(QDate(today.year() - 1, 1, 1));
    m_calendar->setMaximumDate(QDate(today.year() + 5, 1, 1));
    m_calendar->setSelectedDate(current ? current->date() : today);
    column->addWidget(m_calendar);
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("visitTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    // Seconds are cut off, 14:35:20 becoming 14:35, so chosen() returns nothing that the HH:mm
    // field does not show.
    m_time->setTime(current ? QTime(current->time().hour(), current->time().minute())
                            : QTime(9, 0));
    column->addWidget(m_time);
    addAnswers("visitOk", QStringLiteral("Tamam"));
}

QDateTime VisitPickerDialog::chosen() const
{
    return QDateTime(m_calendar->selectedDate(), m_time->time());
}
