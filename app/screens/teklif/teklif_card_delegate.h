#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws a row of a quote or quote-line list as a card from the model's first three columns:
// title (with a leading badge from its decoration, or a check box while the row carries a
// check state), subtitle, and a trailing text. With a menu, a menu mark ends the card and a
// click on it is reported instead of the card's click.
class TeklifCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 68;
    static constexpr int kTrailingSize = 40;

    // Draws the cards of `view` and watches its clicks on the menu mark.
    explicit TeklifCardDelegate(QAbstractItemView* view);

    void setShowsMenu(bool shows) { m_showsMenu = shows; }
    bool showsMenu() const { return m_showsMenu; }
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
    bool m_showsMenu = false;
};
