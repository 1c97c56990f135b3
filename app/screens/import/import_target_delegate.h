#pragma once

#include <QStyledItemDelegate>

// The choice of an import row's target as a drop-down, kept open on every row so the whole
// sheet is reviewed at a glance; a choice is stored as soon as it is made.
class ImportTargetDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ImportTargetDelegate(QObject* parent = nullptr);

    // The open drop-down covers the cell; only the cell's background is drawn under it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};
