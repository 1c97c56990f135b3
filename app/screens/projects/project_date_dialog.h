#pragma once

#include <QDate>

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QCalendarWidget;

// A calendar limited to a range of days, opened on a day inside it.
class ProjectDateDialog : public CutCornerDialog {
    Q_OBJECT
public:
    ProjectDateDialog(const QDate& initial, const QDate& first, const QDate& last,
                      QWidget* parent = nullptr);

    QDate date() const;
    // Opens the dialog; none when it was dismissed.
    static std::optional<QDate> pick(QWidget* parent, const QDate& initial, const QDate& first,
                                     const QDate& last);

private:
    QCalendarWidget* m_calendar;
};
