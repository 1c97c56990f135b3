#pragma once

#include <QDate>

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QCalendarWidget;

// The quote editor's date picker in Turkish: from 1 January two years back to 1 January five
// years ahead, opening on the date the field holds.
class TeklifDateDialog : public CutCornerDialog {
    Q_OBJECT
public:
    TeklifDateDialog(const QDate& initial, QWidget* parent = nullptr);

    QDate date() const;
    // The picked day, or none when the picker is closed with "Vazgeç".
    static std::optional<QDate> pick(const QDate& initial, QWidget* parent);

private:
    QCalendarWidget* m_calendar;
};
