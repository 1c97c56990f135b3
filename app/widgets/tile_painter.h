#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;
class QStyleOptionViewItem;

// The parts of a record tile that every list draws alike: the rounded ground (lighter under the
// mouse), the leading badge or, while selecting, a check box, the status badge at the end and
// the title over its subtitle. The painter is expected to be saved by the caller.
class TilePainter {
public:
    static constexpr int kGap = 4;
    static constexpr int kPadding = 14;
    static constexpr int kLeadRadius = 20;
    static constexpr int kBadgeSize = 40;

    // Draws the card's ground in the row, `gap` inside its top and bottom, and returns the card.
    static QRectF ground(QPainter* painter, const QStyleOptionViewItem& option, qreal gap = kGap);
    // Where the leading badge of `card` goes.
    static QRectF leadRect(const QRectF& card);
    // A tinted circle with `icon` in `color`, or a check box while selecting.
    // With `largeBox`, the box is the indicator alone filling the badge's middle.
    static void lead(QPainter* painter, const QRectF& lead, const QString& icon,
                     const QColor& color, bool selecting, bool selected, bool largeBox = false);
    // A card's leading badge drawn once for a list's rows: a circle of `size` tinted with
    // `color` and `icon` in `color` in its middle, at half its size unless `iconSize` is given;
    // for a screen of pixel ratio `dpr`.
    static QPixmap leadBadge(const QString& icon, const QColor& color, int size = kBadgeSize,
                             int iconSize = 0, qreal dpr = 1.0);
    // leadBadge at its usual size, drawn once per icon and colour and then kept: a list asks
    // for its rows' badges at every paint.
    static QPixmap keptLeadBadge(const QString& icon, const QColor& color);
    // A filled circle of `size` in `color` with `text` centred in `ink` and `font`, when given.
    static QPixmap roundBadge(int size, const QColor& color, const QString& text = {},
                              const QColor& ink = Qt::white, const QFont& font = {});
    // A small rounded label ending `right`, centred on the card; returns where it went. A `pill`
    // has fully round ends and a little more room around its label.
    static QRectF badge(QPainter* painter, const QRectF& card, qreal right, const QString& label,
                        const QColor& color, const QFont& font, qreal tint = 0.12,
                        bool pill = false);
    // The title and, under it, the subtitle between `left` and `right`; alone, the title is
    // centred. Given `top`, the title starts that far under the card's top instead.
    static void texts(QPainter* painter, const QRectF& card, qreal left, qreal right,
                      const QString& title, const QString& subtitle, int titleWeight = 600,
                      std::optional<qreal> top = {});
    // A filled circle in `color` over `place`, with no outline (a status or legend dot).
    static void dot(QPainter* painter, const QRectF& place, const QColor& color);
    // The card's ground in `fill` (a card marked as chosen), whether under the mouse or not;
    // returns the card.
    static QRectF ground(QPainter* painter, const QStyleOptionViewItem& option, const QColor& fill,
                         qreal gap = kGap);
    // The leading badge outside selection with another icon size or tint: a circle in `color`
    // at `tint` with `icon` in `color`, `iconSize` wide, in its middle.
    static void tintedLead(QPainter* painter, const QRectF& lead, const QString& icon,
                           const QColor& color, int iconSize, qreal tint);
    // The theme's cut-corner card over `card`: its ground in the card colour, then its edge,
    // antialiased.
    static void cardGround(QPainter* painter, const QRectF& card);
    // The title at the top of `box` in `titleFont` and the onSurface colour, the subtitle at its
    // bottom in the small secondary type, both cut with an ellipsis to its width.
    static void pinnedTexts(QPainter* painter, const QRect& box, const QString& title,
                            const QFont& titleFont, const QString& subtitle);
    // A figure (an amount) in semi-bold 14 and `color` ending at `right`, centred on the card;
    // returns where it begins.
    static qreal figure(QPainter* painter, const QRectF& card, qreal right, const QString& text,
                        const QColor& color);
};
