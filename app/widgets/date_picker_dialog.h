#pragma once

#include <QDate>

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QCalendarWidget;

// A month calendar to pick one day between two limits; "Vazgeç" or "Seç".
class DatePickerDialog : public CutCornerDialog {
    Q_OBJECT
public:
    DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                     QWidget* parent = nullptr);

    QDate date() const;
    QCalendarWidget* calendar() const { return m_calendar; }

    // Asks for a day; nothing when the user cancels.
    static std::optional<QDate> pick(QWidget* parent, const QDate& initial, const QDate& first,
                                     const QDate& last);

private:
    QCalendarWidget* m_calendar;
};
