#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QTimer>
#include <QWidget>

#include "models/attendance_entry.h"

// One month of one person's attendance, Monday first, painted as one grid: a cell per day with
// its number and, for a marked day, the status code and the overtime. A tap and a long press
// on a day are reported; the grid itself changes nothing.
class AttendanceCalendar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    explicit AttendanceCalendar(QWidget* parent = nullptr);

    void setMonth(const QDate& month);
    void setEntries(const QHash<int, AttendanceEntry>& byDay);
    void setSelected(const QList<int>& days);

    // Empty cells before the 1st: 0 when it is a Monday, 6 when a Sunday.
    static int leadingCells(const QDate& month);
    // The day under a point of the widget; 0 for an empty cell or outside the grid.
    int dayAt(const QPoint& point) const;
    QRect cellRect(int day) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void dayTapped(int day);
    void dayLongPressed(int day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rows() const;
    qreal cellSize() const;

    QDate m_month;
    QHash<int, AttendanceEntry> m_entries;
    QList<int> m_selected;
    QTimer m_pressTimer;
    int m_pressedDay = 0;
};
