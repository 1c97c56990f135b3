#pragma once

#include <QScrollArea>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;

// A row of choice chips that scrolls sideways by wheel and drag; it shows no bars, as a bar
// would cover half of it. The chips go into row(), which ends with a stretch once finish()
// has run.
class ChipScrollRow : public QScrollArea {
    Q_OBJECT
public:
    ChipScrollRow(int height, QWidget* parent = nullptr);

    // The widget the chips are made in, and their layout.
    QWidget* chipParent() const { return widget(); }
    QHBoxLayout* row() const { return m_row; }
    // A checkable chip at the end of the row; in `group` (under `id` when not -1) when given.
    QPushButton* addChip(const QString& label, const QString& objectName,
                         QButtonGroup* group = nullptr, int id = -1);
    // After the last chip: keeps the chips at the start.
    void finish();

private:
    QHBoxLayout* m_row;
};
