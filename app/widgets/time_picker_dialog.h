#pragma once

#include <QTime>

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QTimeEdit;

// An hour and a minute, 24-hour; "Vazgeç" or "Seç".
class TimePickerDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit TimePickerDialog(const QTime& initial, QWidget* parent = nullptr);

    // The chosen hour and minute, seconds 0.
    QTime time() const;
    QTimeEdit* editor() const { return m_editor; }

    // Asks for a time; nothing when the user cancels.
    static std::optional<QTime> pick(QWidget* parent, const QTime& initial);

private:
    QTimeEdit* m_editor;
};
