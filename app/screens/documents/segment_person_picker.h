#pragma once

#include <QDialog>
#include <QList>

#include <optional>

#include "models/employee.h"

class QListView;

// "Kime ait?": a person of the list, or "İsimsiz bırak" to leave the segment without one.
// Closing it otherwise answers nothing.
class SegmentPersonPicker : public QDialog {
    Q_OBJECT
public:
    explicit SegmentPersonPicker(const QList<Employee>& persons, QWidget* parent = nullptr);

    // The chosen person, or none for "İsimsiz bırak"; meaningful once accepted.
    std::optional<qint64> chosen() const { return m_chosen; }
    QListView* list() const { return m_list; }

private:
    QListView* m_list;
    std::optional<qint64> m_chosen;
};
