/*
 * Two outlined buttons stand for the ends of a span, and each keeps its day in an optional. A
 * click runs the picker, and a day it returns goes through the setter of that end. The setter
 * stores the day, puts the two ends in order, rewrites both texts and only then emits changed(),
 * so a listener reads a consistent pair.
 */
#include "widgets/day_span.h"

#include <QBoxLayout>
#include <QPushButton>

#include "utils/clock.h"
#include "widgets/variant_button.h"

DaySpan::DaySpan(QWidget* page, QBoxLayout* into, Spec spec, Picker picker)
    : QObject(page), m_spec(std::move(spec)), m_picker(std::move(picker))
{
    m_startButton = variantButton(m_spec.startName, QStringLiteral("outlined"), page);
    connect(m_startButton, &QPushButton::clicked, this, &DaySpan::pickStart);
    into->addWidget(m_startButton);
    m_endButton = variantButton(m_spec.endName, QStringLiteral("outlined"), page);
    connect(m_endButton, &QPushButton::clicked, this, &DaySpan::pickEnd);
    into->addWidget(m_endButton);
    show();
}

void DaySpan::setStart(const QDate& day)
{
    m_start = day;
    // With an end of 5 May, a start of 10 May moves the end to 10 May; an end not yet picked stays
    // empty.
    if (m_end && *m_end < day) {
        m_end = day;
    }
    show();
    emit changed();
}

void DaySpan::setEnd(const QDate& day)
{
    // With a start of 10 May, an end of 5 May is stored as 10 May. Without a start the day is
    // taken as it is.
    m_end = m_start && day < *m_start ? *m_start : day;
    show();
    emit changed();
}

void DaySpan::pickStart()
{
    if (const std::optional<QDate> day =
            m_picker(m_start.value_or(emptyShown()), m_spec.firstDay)) {
        setStart(*day);
    }
}

void DaySpan::pickEnd()
{
    // Opens on the end, else on the start, else on the day for an empty span.
    const QDate shown = m_end ? *m_end : m_start.value_or(emptyShown());
    if (const std::optional<QDate> day = m_picker(shown, m_start.value_or(m_spec.firstDay))) {
        setEnd(*day);
    }
}

QDate DaySpan::emptyShown() const
{
    return m_spec.emptyShown ? m_spec.emptyShown() : Clock::now().date();
}

void DaySpan::show()
{
    m_startButton->setText(m_start ? QStringLiteral("Başlangıç: ") + m_spec.dayText(*m_start)
                                   : m_spec.startEmpty);
    m_endButton->setText(m_end ? QStringLiteral("Bitiş: ") + m_spec.dayText(*m_end)
                               : m_spec.endEmpty);
}
