/*
 * Lets one button both show and change the date of a record. A click opens the calendar, setDay()
 * keeps the picked day and show() writes the button's text from dateMs(), so the text and the
 * stored moment come from one source.
 */
#include "screens/projects/project_day_button.h"

#include <QDateTime>
#include <QPushButton>

#include "screens/projects/project_page_parts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/variant_button.h"

namespace {

const QDate kFirstDay(2015, 1, 1);
const QDate kLastDay(2100, 1, 1);

}  // namespace

ProjectDayButton::ProjectDayButton(QWidget* owner, const char* name)
    : m_button(namedButton(QLatin1String(name), owner, {},
                           MaterialIcons::icon(QStringLiteral("calendar_today"),
                                               AppTheme::current().scheme.primary, 20))),
      m_openedAt(Clock::nowMs())
{
    m_button->setFlat(true);
    m_button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 0;"));
    // The lambda holds `this`, while the connection ends with `owner`: this object must stay at
    // its address, neither copied nor moved, as long as the button can be clicked.
    QObject::connect(m_button, &QPushButton::clicked, owner, [this, owner] {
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
    // Picking 5 May gives that day's first moment in local time; unpicked, the time of day of the
    // opening is kept.
    return m_day ? m_day->startOfDay().toMSecsSinceEpoch() : m_openedAt;
}

void ProjectDayButton::setDay(const QDate& day)
{
    m_day = day;
    show();
}

void ProjectDayButton::show()
{
    m_button->setText(ProjectPageParts::dayText(dateMs()));
}
