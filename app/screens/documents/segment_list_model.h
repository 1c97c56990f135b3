#pragma once

#include <QColor>
#include <QList>
#include <QSet>

#include <optional>

#include "engine/plan_segment.h"
#include "models/employee.h"
#include "widgets/row_list_model.h"

// The segments of an import plan as cards: person, pages, confidence chip and duplicate mark.
// Only a segment's person and match change; the plan keeps its length and order.
class SegmentListModel : public RowListModel<PlanSegment> {
public:
    enum Role {
        PagesRole = Qt::UserRole + 1,  // "{file} · Sayfa {n}" or "Sayfa {first}-{last}"
        ChipTextRole,                  // the class text, then " (%p)" when a match stands behind
        ChipColorRole,
        DuplicateRole,    // bool
        AvatarColorRole,  // the person's colour; invalid without a known person
    };

    SegmentListModel(QList<PlanSegment> plan, QList<Employee> persons, QObject* parent = nullptr);

    const QList<PlanSegment>& plan() const { return rows(); }
    const QList<Employee>& persons() const { return m_persons; }
    int assignedCount() const;

    void setDuplicates(const QSet<int>& positions);
    // A chosen person replaces the match behind the segment; none keeps the old match.
    void setPerson(int position, std::optional<qint64> personId);

    static QString chipText(SegmentConfidence confidence);
    static QColor chipColor(SegmentConfidence confidence);

    // The duplicate mark goes by the segment's place; the other roles by the segment.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const Employee* personOf(const PlanSegment& segment) const;

    QList<Employee> m_persons;
    QSet<int> m_duplicates;
};
