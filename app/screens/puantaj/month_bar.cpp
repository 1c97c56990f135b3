/*
 * Shows one month and lets the user move through months. The state is a single date kept on the
 * first of the month; arrows, "Bugün" and outside callers reach it through setMonth, which redraws
 * the title and then signals monthChanged. Building the bar sends no signal, so its owner must do
 * the first read itself.
 */
#include "screens/puantaj/month_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "theme/app_theme.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"

namespace {

QToolButton* arrowButton(const QString& arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setText(arrow);
    QFont font = button->font();
    font = AppThemeData::scaled(font, 1.8);
    button->setFont(font);
    return button;
}
}  // namespace

MonthBar::MonthBar(const QDate& month, bool withToday, QWidget* parent)
    : QWidget(parent), m_month(month.year(), month.month(), 1)
{
    setObjectName(QStringLiteral("monthBar"));
    // A plain QWidget subclass paints no style sheet background without this attribute, so the
    // colour and rounded corners would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("MonthBar { background: %1; border-radius: 12px; }")
                      .arg(AppTheme::current().scheme.primaryContainer.name()));
    QHBoxLayout* row = paddedRow(this, QMargins(4, 2, 4, 2));
    auto* previous = arrowButton(QStringLiteral("‹"), QStringLiteral("previousMonth"), this);
    connect(previous, &QToolButton::clicked, this, [this] { step(-1); });
    row->addWidget(previous);
    m_title = centredLabel({}, QStringLiteral("monthTitle"), this);
    QFont font = m_title->font();
    font.setBold(true);
    font = AppThemeData::scaled(font, 1.15);
    m_title->setFont(font);
    row->addWidget(m_title, 1);
    if (withToday) {
        m_today = new QToolButton(this);
        m_today->setObjectName(QStringLiteral("todayButton"));
        m_today->setAutoRaise(true);
        m_today->setText(QStringLiteral("Bugün"));
        connect(m_today, &QToolButton::clicked, this, [this] { setMonth(Clock::now().date()); });
        row->addWidget(m_today);
    }
    auto* next = arrowButton(QStringLiteral("›"), QStringLiteral("nextMonth"), this);
    connect(next, &QToolButton::clicked, this, [this] { step(1); });
    row->addWidget(next);
    refresh();
}

void MonthBar::setMonth(const QDate& month)
{
    // Any day is accepted and reduced to the first: 17 March becomes 1 March, so picking the shown
    // month again changes nothing and signals nothing.
    const QDate first(month.year(), month.month(), 1);
    if (first == m_month) {
        return;
    }
    m_month = first;
    refresh();
    // Sent last, so that a listener calling month() gets the new month and the title already
    // agrees.
    emit monthChanged(m_month);
}

QString MonthBar::title(const QDate& month)
{
    return TurkishFormat::locale().toString(month, QStringLiteral("MMMM yyyy"));
}

void MonthBar::refresh()
{
    m_title->setText(title(m_month));
    // Without withToday the button was never made and the pointer stays null.
    if (m_today) {
        const QDate today = Clock::now().date();
        m_today->setVisible(today.year() != m_month.year() || today.month() != m_month.month());
    }
}
