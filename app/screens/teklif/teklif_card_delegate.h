#pragma once

#include <QStyledItemDelegate>

// Draws a row of a quote or quote-line list as a card from the model's first three columns:
// title (with a leading badge from its decoration, or a check box while the row carries a
// check state), subtitle, and a trailing text. With a menu, a menu mark ends the card and a
// click on it is reported instead of the card's click.
class TeklifCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 68;
    static constexpr int kTrailingSize = 40;

    explicit TeklifCardDelegate(QObject* parent = nullptr);

    void setShowsMenu(bool shows) { m_showsMenu = shows; }
    bool showsMenu() const { return m_showsMenu; }
    // The menu mark of a card drawn in `rowRect`.
    static QRect trailingRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void menuClicked(const QModelIndex& index, const QPoint& globalPos);

private:
    bool m_showsMenu = false;
};
