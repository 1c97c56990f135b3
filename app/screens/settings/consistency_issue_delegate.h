#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws an issue card: the severity dot, the title in semi-bold, the detail wrapped under it
// and, when the issue has a fix, a "Düzelt" text button at the end (a small ring while the fix
// runs). A click on the button asks for the fix instead of selecting the row.
class ConsistencyIssueDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kFixWidth = 88;
    static constexpr int kFixHeight = 32;
    static constexpr int kRingSize = 14;

    explicit ConsistencyIssueDelegate(QAbstractItemView* view);

    // The "Düzelt" button of a card drawn in `rowRect`.
    static QRect fixRect(const QRect& rowRect);
    // Turns the rings of running fixes.
    void advanceRing() { m_ringAngle = (m_ringAngle + 30) % 360; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void fixRequested(int row);

private:
    // Where the title and detail go in a card of `width`.
    int textWidth(int width, bool hasFix) const;

    QAbstractItemView* m_view;
    int m_ringAngle = 0;
};
