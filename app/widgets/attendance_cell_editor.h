#pragma once

#include <QColor>
#include <QDate>

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits one person's attendance day: a status chip and the overtime hours. Statuses are the
// stored indexes of the attendance status (0 "Tam gün" … 6 "Hafta tatili").
class AttendanceCellEditor : public CutCornerDialog {
    Q_OBJECT
public:
    static constexpr int kStatusCount = 7;

    // The day's existing entry.
    struct Entry {
        int status = 0;
        double overtime = 0;
    };
    // What the editor closed with: a status and overtime, or `clear` to remove the day.
    struct Result {
        std::optional<int> status;
        double overtime = 0;
        bool clear = false;
    };

    AttendanceCellEditor(const QString& title, const QDate& date, std::optional<Entry> entry,
                         QWidget* parent = nullptr);

    static QString statusLabel(int status);
    static QColor statusColor(int status);
    // The overtime as the field shows it: "2.0", "2.5", empty for 0 or less.
    static QString overtimeText(double hours);

    std::optional<int> selectedStatus() const { return m_selected; }
    // Set when the editor was closed with "Kaydet" or "Temizle".
    const std::optional<Result>& result() const { return m_result; }

private:
    void selectStatus(int status);
    void save();
    void clearDay();
    void paintChip(int status);

    std::optional<int> m_selected;
    std::optional<Result> m_result;
    QButtonGroup* m_chips;
    QLineEdit* m_overtime;
    QLabel* m_overtimeError;
    QPushButton* m_save;
};
