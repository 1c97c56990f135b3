/*
 * Asks for one day with a calendar and returns it, or nothing when the dialog is not accepted.
 */
#include "screens/teklif/teklif_date_dialog.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace {

constexpr int kYearsBack = 2;
constexpr int kYearsAhead = 5;

}  // namespace

TeklifDateDialog::TeklifDateDialog(const QDate& initial, QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("teklifDateDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("teklifCalendar"));
    m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const int year = QDate::currentDate().year();
    // In 2025 the range would run from 1 January 2023 to 1 January 2030, so of the last year just
    // its first day can be picked. It is set before the selection, which the calendar keeps within
    // its range.
    m_calendar->setDateRange(QDate(year - kYearsBack, 1, 1), QDate(year + kYearsAhead, 1, 1));
    m_calendar->setSelectedDate(initial);
    column->addWidget(m_calendar);
    // A double click or Enter on a day answers like the "Seç" button.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    addAnswerRow(column, QStringLiteral("Seç"), "dateChoose");
}

QDate TeklifDateDialog::date() const
{
    return m_calendar->selectedDate();
}

std::optional<QDate> TeklifDateDialog::pick(const QDate& initial, QWidget* parent)
{
    // The dialog lives on the stack and exec blocks, so the day is read before the calendar goes.
    TeklifDateDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.date();
}
