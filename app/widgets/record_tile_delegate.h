#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QAbstractItemView;
class SelectionState;

// What one record card shows. From the right end: icon buttons, a semi-bold figure, a status
// badge, a mark icon and a status dot; each only when given.
struct RecordTile {
    QString icon;
    QColor color;
    QString title;
    QString subtitle;
    // A status badge in `badgeColor` (else `color`); hidden while selecting.
    QString badge;
    std::optional<QColor> badgeColor;
    // A semi-bold figure before the buttons.
    QString trailing;
    // Icon buttons at the end of the card, in order ("edit", "delete_outline"); hidden while
    // selecting.
    QStringList buttons;
    // A Material icon before the texts, in `markColor`.
    QString mark;
    QColor markColor;
    // A round dot in this colour; hidden while selecting.
    std::optional<QColor> dot;
    // The selection box as the indicator alone, filling the badge's middle.
    bool largeBox = false;
    // The mark's size and the room between it and the texts.
    int markSize = 26;
    int markGap = 10;
    // The title this far under the card's top, the subtitle under it, instead of both centred.
    std::optional<qreal> textTop;
    // The figure's point size.
    int trailingSize = 14;
    // The figure drawn by TilePainter::figure instead (14 pt, measured to the fraction of a
    // pixel, its first glyph's edge never cut).
    bool wholeFigure = false;
};

// The card of a record list: the tinted leading badge (a check box while selecting), the title
// over the subtitle, then what the tile gives at the end. A click on a button, or on the badge
// when it is clickable, is reported and never reaches the view as the card's click.
class RecordTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 68;
    static constexpr int kButtonSize = 36;
    using TileAt = std::function<std::optional<RecordTile>(const QModelIndex&)>;

    RecordTileDelegate(QAbstractItemView* view, TileAt tileAt, SelectionState* selection);

    // A click on the badge is reported by badgeClicked().
    void setBadgeClickable(bool clickable) { m_badgeClickable = clickable; }

    // Where button `button` of `count` sits on a card drawn in `rowRect`.
    static QRect buttonRect(const QRect& rowRect, int button, int count);
    // Where the badge of `tile` sits on a card drawn in `rowRect`, outside selection.
    static QRectF badgeRect(const QRect& rowRect, const RecordTile& tile);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The row's height, the gaps over and under the card included; kTileHeight + 2 *
    // TilePainter::kGap unless set.
    void setRowHeight(int height) { m_rowHeight = height; }

signals:
    void buttonClicked(const QModelIndex& index, const QString& button);
    void badgeClicked(const QModelIndex& index);

private:
    bool selecting() const;

    QAbstractItemView* m_view;
    TileAt m_tileAt;
    SelectionState* m_selection;
    bool m_badgeClickable = false;
    int m_rowHeight = 0;
};
