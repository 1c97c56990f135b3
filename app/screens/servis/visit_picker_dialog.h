#pragma once

#include <QDateTime>

#include "widgets/form_dialog.h"

class QCalendarWidget;
class QTimeEdit;

// The planned visit: a day in the Turkish calendar, from 1 January of last year to 1 January
// five years ahead, and an hour and minute. Only "Tamam" gives a value.
class VisitPickerDialog : public FormDialog {
    Q_OBJECT
public:
    // `current`, when given, is preselected; else today at 09:00.
    explicit VisitPickerDialog(const std::optional<QDateTime>& current, QWidget* parent = nullptr);

    QDateTime chosen() const;

protected:
    // Every day and time offered may be chosen.
    void check() override {}

private:
    QCalendarWidget* m_calendar;
    QTimeEdit* m_time;
};
