#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QSet>

#include <optional>

#include "engine/plan_segment.h"
#include "models/employee.h"

// The segments of an import plan as cards: person, pages, confidence chip and duplicate mark.
// Only a segment's person and match change; the plan keeps its length and order.
class SegmentListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        PagesRole = Qt::UserRole + 1,  // "{file} · Sayfa {n}" or "Sayfa {first}-{last}"
        ChipTextRole,                  // the class text, then " (%p)" when a match stands behind
        ChipColorRole,
        DuplicateRole,    // bool
        AvatarColorRole,  // the person's colour; invalid without a known person
    };

    SegmentListModel(QList<PlanSegment> plan, QList<Employee> persons, QObject* parent = nullptr);

    const QList<PlanSegment>& plan() const { return m_plan; }
    const QList<Employee>& persons() const { return m_persons; }
    int assignedCount() const;

    void setDuplicates(const QSet<int>& positions);
    // A chosen person replaces the match behind the segment; none keeps the old match.
    void setPerson(int position, std::optional<qint64> personId);

    static QString chipText(SegmentConfidence confidence);
    static QColor chipColor(SegmentConfidence confidence);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    void countsChanged();

private:
    const Employee* personOf(const PlanSegment& segment) const;

    QList<PlanSegment> m_plan;
    QList<Employee> m_persons;
    QSet<int> m_duplicates;
};
