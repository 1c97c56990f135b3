#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

// Draws a row of a record list as a card from the model's first three columns: the title
// (column 0, in its foreground colour, with a leading badge from its decoration or a check box
// while the row carries a check state), the subtitle (column 1, in its foreground colour) and a
// trailing text (column 2, in its foreground colour). With a menu, a menu mark ends the card
// and a click on it is reported instead of the card's click. A card being swiped is drawn moved
// to the left over a red ground with a delete icon.
class RecordCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 68;
    static constexpr int kTrailingSize = 40;

    using RowQuestion = std::function<bool(const QModelIndex&)>;
    // How far the card is swiped now, 0 or less.
    using SwipeOffset = std::function<int(const QModelIndex&)>;

    // Draws the cards of `view` and watches its clicks on the menu mark.
    explicit RecordCardDelegate(QAbstractItemView* view);

    void setShowsMenu(bool shows) { m_showsMenu = shows; }
    bool showsMenu() const { return m_showsMenu; }
    // Rows whose subtitle is set semi-bold.
    void setEmphasis(RowQuestion emphasis) { m_emphasis = std::move(emphasis); }
    void setSwipeOffset(SwipeOffset offset) { m_swipeOffset = std::move(offset); }
    // A small trailing text (a status label) instead of a large one (an amount).
    void setSmallTrailing(bool small) { m_smallTrailing = small; }
    // The trailing text as a small bold label on a tint of its colour (a status badge).
    void setTrailingBadge(bool badge) { m_trailingBadge = badge; }
    // The menu mark of a card drawn in `rowRect`.
    static QRect trailingRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A tick is toggled by the card's click alone, never here as well.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // A click on the menu mark never reaches the view, so it opens no card.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void menuClicked(const QModelIndex& index, const QPoint& globalPos);

private:
    QAbstractItemView* m_view;
    RowQuestion m_emphasis;
    SwipeOffset m_swipeOffset;
    bool m_showsMenu = false;
    bool m_smallTrailing = false;
    bool m_trailingBadge = false;
};
