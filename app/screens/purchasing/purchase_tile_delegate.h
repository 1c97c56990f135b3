#pragma once

#include <QColor>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QAbstractItemView;
class SelectionState;

// What one purchasing card shows.
struct PurchaseTile {
    QString icon;
    QColor color;
    QString title;
    QString subtitle;
    // A status badge at the end; none when empty.
    QString badge;
    // A semi-bold figure before the buttons; none when empty.
    QString trailing;
    // Icon buttons at the end of the card, in order ("edit", "delete_outline").
    QStringList buttons;
};

// A purchasing card: the tinted leading badge (a check box while selecting), the title over the
// subtitle, then the badge, the figure and the buttons. A click on a button is reported and
// never reaches the view as the card's click.
class PurchaseTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 68;
    static constexpr int kButtonSize = 36;
    using TileAt = std::function<std::optional<PurchaseTile>(const QModelIndex&)>;

    PurchaseTileDelegate(QAbstractItemView* view, TileAt tileAt, SelectionState* selection);

    // Where button `button` of `count` sits on a card drawn in `rowRect`.
    static QRect buttonRect(const QRect& rowRect, int button, int count);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void buttonClicked(const QModelIndex& index, const QString& button);

private:
    QAbstractItemView* m_view;
    TileAt m_tileAt;
    SelectionState* m_selection;
};
