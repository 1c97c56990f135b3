#pragma once

#include <QColor>
#include <QDate>

#include <optional>

#include "models/attendance_cell_result.h"
#include "models/attendance_entry.h"
#include "models/attendance_status.h"
#include "widgets/cut_corner_dialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits one person's attendance day: a status chip and the overtime hours. The chips follow
// the stored order of AttendanceStatus; chip i is named "statusChip_i".
class AttendanceCellEditor : public CutCornerDialog {
    Q_OBJECT
public:
    // `entry` is the day's existing entry; only its status and overtime are shown.
    AttendanceCellEditor(const QString& title, const QDate& date,
                         std::optional<AttendanceEntry> entry, QWidget* parent = nullptr);

    // The chip colour: the status's own colour, opaque.
    static QColor statusColor(AttendanceStatus status);
    // The overtime as the field shows it: "2.0", "2.5", empty for 0 or less.
    static QString overtimeText(double hours);

    std::optional<AttendanceStatus> selectedStatus() const { return m_selected; }
    // Set when the editor was closed with "Kaydet" or "Temizle".
    const std::optional<AttendanceCellResult>& result() const { return m_result; }

private:
    void selectStatus(int index);
    void save();
    void clearDay();
    void paintChip(int index);

    std::optional<AttendanceStatus> m_selected;
    std::optional<AttendanceCellResult> m_result;
    QButtonGroup* m_chips;
    QLineEdit* m_overtime;
    QLabel* m_overtimeError;
    QPushButton* m_save;
};
