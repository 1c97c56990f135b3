#pragma once

#include <QTime>

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QTimeEdit;

// An hour and minute of the day in the 24-hour form; "Vazgeç" or "Seç".
class TimePickerDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit TimePickerDialog(const QTime& initial, QWidget* parent = nullptr);

    QTime time() const;
    QTimeEdit* editor() const { return m_time; }

    // Asks for a time; nothing when the user cancels.
    static std::optional<QTime> pick(QWidget* parent, const QTime& initial);

private:
    QTimeEdit* m_time;
};
