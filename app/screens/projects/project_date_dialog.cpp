/*
 * Shows one month calendar in a modal dialog and returns the day chosen there. pick() builds the
 * dialog on the stack, runs it and reads date() only after it was accepted, so a dismissed dialog
 * yields no day at all rather than the opening one.
 */
#include "screens/projects/project_date_dialog.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

ProjectDateDialog::ProjectDateDialog(const QDate& initial, const QDate& first, const QDate& last,
                                     QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("projectDateDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("projectCalendar"));
    m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setDateRange(first, last);
    // std::clamp needs first <= last, otherwise its result is undefined. With a range of 1 to 31
    // May, an initial day of 3 June opens on 31 May.
    m_calendar->setSelectedDate(std::clamp(initial, first, last));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    column->addWidget(m_calendar);
    addAnswerRow(column, QStringLiteral("Tamam"), "pickDateButton");
}

QDate ProjectDateDialog::date() const
{
    return m_calendar->selectedDate();
}

std::optional<QDate> ProjectDateDialog::pick(QWidget* parent, const QDate& initial,
                                             const QDate& first, const QDate& last)
{
    ProjectDateDialog dialog(initial, first, last, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.date();
}
