/*
 * Lays out and paints a month as a seven-column grid and turns mouse input into day signals.
 * cellRect() alone turns a day into a rectangle, and both painting and dayAt() use it, so a click
 * hits what is drawn. The setters store their data and ask for a repaint; setMonth() also asks for
 * a new layout, because the number of rows depends on the month. A press starts a timer, and
 * whether the timeout or the release comes first decides between long press and tap.
 */
#include "screens/puantaj/attendance_calendar.h"

#include <QMouseEvent>
#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/clock.h"

namespace {

constexpr int kColumns = 7;
constexpr qreal kGap = 4;
constexpr int kHeaderHeight = 24;
const QStringList kWeekdays = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                               QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                               QStringLiteral("Paz")};
}  // namespace

AttendanceCalendar::AttendanceCalendar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("attendanceCalendar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Single shot, so holding the button down reports one long press and not a series.
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(kLongPressMs);
    connect(&m_pressTimer, &QTimer::timeout, this, [this] {
        const int day = m_pressedDay;
        // Cleared before the signal goes out, so a slot that opens a dialog does not leave the day
        // pending.
        m_pressedDay = 0;
        if (day > 0) {
            emit dayLongPressed(day);
        }
    });
    setMonth(Clock::now().date());
}

void AttendanceCalendar::setMonth(const QDate& month)
{
    // Any date in the month will do; the 17th is stored as the 1st.
    m_month = QDate(month.year(), month.month(), 1);
    updateGeometry();
    update();
}

void AttendanceCalendar::setEntries(const QHash<int, AttendanceEntry>& byDay)
{
    // The keys are days of the month and carry no month themselves, so the caller has to keep them
    // in step with setMonth().
    m_entries = byDay;
    update();
}

void AttendanceCalendar::setSelected(const QList<int>& days)
{
    m_selected = days;
    update();
}

int AttendanceCalendar::leadingCells(const QDate& month)
{
    return QDate(month.year(), month.month(), 1).dayOfWeek() - 1;
}

int AttendanceCalendar::rows() const
{
    // Adding 6 before dividing rounds up. A 31-day month that starts on a Sunday needs (6 + 31 +
    // 6) / 7 = 6 rows; a 28-day one that starts on a Monday needs (0 + 28 + 6) / 7 = 4.
    return (leadingCells(m_month) + m_month.daysInMonth() + kColumns - 1) / kColumns;
}

qreal AttendanceCalendar::cellSize() const
{
    // Seven columns have six gaps between them: a width of 420 gives (420 - 24) / 7, about 56.6.
    return (width() - kGap * (kColumns - 1)) / kColumns;
}

QRect AttendanceCalendar::cellRect(int day) const
{
    // Counts cells from 0, empty ones included. With 2 empty cells, day 10 has index 11: column 11
    // % 7 = 4 and, by integer division, row 1.
    const int index = leadingCells(m_month) + day - 1;
    const qreal size = cellSize();
    const qreal x = (index % kColumns) * (size + kGap);
    const qreal y = kHeaderHeight + (index / kColumns) * (size + kGap);
    return QRectF(x, y, size, size).toRect();
}

int AttendanceCalendar::dayAt(const QPoint& point) const
{
    for (int day = 1; day <= m_month.daysInMonth(); ++day) {
        // Points in the header or in a gap between cells match no day and end as 0.
        if (cellRect(day).contains(point)) {
            return day;
        }
    }
    return 0;
}

QSize AttendanceCalendar::sizeHint() const
{
    return {420, heightForWidth(420)};
}

int AttendanceCalendar::heightForWidth(int width) const
{
    // The same formula as cellSize(), but for the width the layout asks about, which need not be
    // the current one. If the two drift apart, the last row is cut off or space is left under it.
    const qreal size = (width - kGap * (kColumns - 1)) / kColumns;
    return int(kHeaderHeight + rows() * (size + kGap));
}

void AttendanceCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = AppTheme::current().scheme.primary;
    const qreal size = cellSize();

    painter.setPen(palette().placeholderText().color());
    for (int column = 0; column < kColumns; ++column) {
        painter.drawText(QRectF(column * (size + kGap), 0, size, kHeaderHeight), Qt::AlignCenter,
                         kWeekdays.at(column));
    }

    const QDate today = Clock::now().date();
    const bool currentMonth = today.year() == m_month.year() && today.month() == m_month.month();
    QFont numberFont = font();
    numberFont.setBold(true);
    const QFont codeFont = AppThemeData::scaled(font(), 0.8);
    for (int day = 1; day <= m_month.daysInMonth(); ++day) {
        // The inset of 1.5 leaves room for the thickest border: a pen of 2.6 reaches 1.3 beyond
        // the rectangle's edge.
        const QRectF cell = QRectF(cellRect(day)).adjusted(1.5, 1.5, -1.5, -1.5);
        const auto entry = m_entries.constFind(day);
        const bool marked = entry != m_entries.constEnd();
        const bool weekend = QDate(m_month.year(), m_month.month(), day).dayOfWeek() >= 6;
        QColor fill = weekend ? Shade::grey400 : Shade::grey100;
        // A mark's colour replaces the weekend grey, so a marked Saturday looks like any other day
        // with that status.
        if (marked) {
            fill = QColor::fromRgb(AttendanceStatuses::rgb(entry->status));
        }
        const bool selected = m_selected.contains(day);
        QPen border(Shade::grey500, 0.8);
        // Selection wins over today: a selected today gets the thicker border.
        if (selected) {
            border = QPen(primary, 2.6);
        } else if (currentMonth && today.day() == day) {
            border = QPen(primary, 2.0);
        }
        painter.setPen(border);
        painter.setBrush(fill);
        painter.drawRoundedRect(cell, 8, 8);

        painter.setPen(marked ? Qt::white : QColor(0x21, 0x21, 0x21));
        painter.setFont(numberFont);
        if (marked) {
            QRectF upper = cell;
            // The two halves meet 2 pixels below the centre; the number stands on that line and
            // the code hangs from it.
            upper.setBottom(cell.center().y() + 2);
            painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::number(day));
            QRectF lower = cell;
            lower.setTop(cell.center().y() + 2);
            painter.setFont(codeFont);
            painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop,
                             AttendanceStatuses::cellText(entry->status, entry->overtime));
        } else {
            painter.drawText(cell, Qt::AlignCenter, QString::number(day));
        }
        if (selected) {
            painter.setFont(codeFont);
            painter.setPen(primary);
            painter.drawText(cell.adjusted(0, 1, -3, 0), Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("✓"));
        }
    }
}

void AttendanceCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedDay = dayAt(event->position().toPoint());
    // An empty cell gives day 0 and starts no timer, so neither signal follows.
    if (m_pressedDay > 0) {
        m_pressTimer.start();
    }
}

void AttendanceCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    // After a long press the timer has already reported the day.
    const int day = m_pressTimer.isActive() ? m_pressedDay : 0;
    m_pressTimer.stop();
    m_pressedDay = 0;
    // The release has to land on the pressed day; sliding to another cell before letting go
    // cancels the tap.
    if (day > 0 && dayAt(event->position().toPoint()) == day) {
        emit dayTapped(day);
    }
}
