#pragma once

#include <QStyledItemDelegate>

// A card of a tools page's file list: a drag handle, then a PDF's icon with its name and
// "<n>. sıra", or an image's 48 × 48 picture with "Sayfa <n>", and a close button that takes
// the file off the list. The card being dragged is drawn lifted, in the primary colour's edge.
class ToolFileCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Look { pdf, photo };

    explicit ToolFileCardDelegate(Look look, QObject* parent = nullptr);

    // Where the close button of the card in `itemRect` lies.
    static QRect closeRect(const QRect& itemRect);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Look m_look;
};
