#pragma once

#include <QStyledItemDelegate>

#include <functional>

class Project;
class SelectionState;

// One project as a card: the work icon in its status colour (a tick box in selection mode), the
// name, the customer and status line, and the status badge.
class ProjectTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 68;
    using ProjectAt = std::function<const Project*(const QModelIndex&)>;

    // The customer and status line is the model's second column.
    ProjectTileDelegate(ProjectAt projectAt, SelectionState* selection, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    ProjectAt m_projectAt;
    SelectionState* m_selection;
};
