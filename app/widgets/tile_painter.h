#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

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

    // Draws the card's ground in the row and returns the card.
    static QRectF ground(QPainter* painter, const QStyleOptionViewItem& option);
    // Where the leading badge of `card` goes.
    static QRectF leadRect(const QRectF& card);
    // A tinted circle with `icon` in `color`, or a check box while selecting.
    static void lead(QPainter* painter, const QRectF& lead, const QString& icon,
                     const QColor& color, bool selecting, bool selected);
    // A card's leading badge drawn once for a list's rows: a circle of `size` tinted with
    // `color` and `icon` in `color` in its middle, at half its size unless `iconSize` is given;
    // for a screen of pixel ratio `dpr`.
    static QPixmap leadBadge(const QString& icon, const QColor& color, int size = kBadgeSize,
                             int iconSize = 0, qreal dpr = 1.0);
    // A filled circle of `size` in `color` with `text` centred in `ink` and `font`, when given.
    static QPixmap roundBadge(int size, const QColor& color, const QString& text = {},
                              const QColor& ink = Qt::white, const QFont& font = {});
    // A small rounded label ending `right`, centred on the card; returns where it went.
    static QRectF badge(QPainter* painter, const QRectF& card, qreal right, const QString& label,
                        const QColor& color, const QFont& font, qreal tint = 0.12);
    // The title and, under it, the subtitle between `left` and `right`; alone, the title is
    // centred.
    static void texts(QPainter* painter, const QRectF& card, qreal left, qreal right,
                      const QString& title, const QString& subtitle, int titleWeight = 600);
    // A semi-bold figure (an amount) ending at `right`, centred on the card; returns its left
    // edge.
    static qreal figure(QPainter* painter, const QRectF& card, qreal right, const QString& text);
};
