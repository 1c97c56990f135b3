#pragma once

#include <QDialog>
#include <QList>

#include <optional>

#include "models/employee.h"

class QListView;

// "Kime ait?": a person of the list, or "İsimsiz bırak" to leave the segment without one.
// Closing it otherwise answers nothing. Another screen may ask its own question and name the
// choice without a person its own way.
class SegmentPersonPicker : public QDialog {
    Q_OBJECT
public:
    explicit SegmentPersonPicker(const QList<Employee>& persons, QWidget* parent = nullptr,
                                 const QString& question = QStringLiteral("Kime ait?"),
                                 const QString& leaveLabel = QStringLiteral("İsimsiz bırak"));

    // The chosen person, or none for "İsimsiz bırak"; meaningful once accepted.
    std::optional<qint64> chosen() const { return m_chosen; }
    QListView* list() const { return m_list; }

private:
    QListView* m_list;
    std::optional<qint64> m_chosen;
};
