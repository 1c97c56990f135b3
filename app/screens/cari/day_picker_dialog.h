#pragma once

#include <QDate>

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QCalendarWidget;

// Picks one day between 1 January 2015 and 1 January 2100.
class DayPickerDialog : public CutCornerDialog {
    Q_OBJECT
public:
    DayPickerDialog(const QDate& preselected, QWidget* parent = nullptr);

    QDate date() const;
    // The picked day, or nothing when the picker was cancelled.
    static std::optional<QDate> pick(QWidget* parent, const QDate& preselected);

private:
    QCalendarWidget* m_calendar;
};
