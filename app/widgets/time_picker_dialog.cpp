/*
 * Runs a modal question for an hour and minute and hands back the answer as an optional. pick()
 * builds the dialog, waits in exec(), reads the editor through time() and only then deletes the
 * dialog, so its callers own nothing.
 */
#include "widgets/time_picker_dialog.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"

TimePickerDialog::TimePickerDialog(const QTime& initial, QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("timePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("Saat seç"), this);
    title->setFont(AppTheme::current().titleMedium());
    column->addWidget(title);
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("timeEdit"));
    m_time->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    // Seconds are dropped: 14:35:50 becomes 14:35:00, the same time that HH:mm shows.
    m_time->setTime(QTime(initial.hour(), initial.minute()));
    m_time->setMinimumWidth(160);
    column->addWidget(m_time);
    addAnswerRow(column, QStringLiteral("Seç"), "pickTimeButton");
}

QTime TimePickerDialog::time() const
{
    return m_time->time();
}

std::optional<QTime> TimePickerDialog::pick(QWidget* parent, const QTime& initial)
{
    const QPointer<QWidget> asker(parent);
    // On the heap: the page that owns it may go while the picker waits.
    const QPointer<TimePickerDialog> dialog(new TimePickerDialog(initial, parent));
    const int answer = dialog->exec();
    // If the parent was destroyed during exec(), the dialog went with it and the pointer is null.
    // The invalid QTime stands in for the answer, and deleting null does nothing.
    const QTime chosen = dialog ? dialog->time() : QTime();
    delete dialog.data();
    if (answer != QDialog::Accepted || !asker || !chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}
