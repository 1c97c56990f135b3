/*
 * Paints site reports as cards and turns a click on one into either a menu or an open signal. The
 * report is looked up through the function given to the constructor, its picture through the
 * thumbnails object, and nothing is kept between two paints. Painting and click handling both take
 * the menu's place from menuRect(), and both paint() and chipsOf() take the chips from chipList(),
 * so what is drawn, clicked and reported as text stays in step.
 */
#include "screens/sites/site_report_card_delegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "models/site_report.h"
#include "screens/sites/site_report_thumbnails.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/elided_text.h"
#include "widgets/row_click.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kPadding = 14;
constexpr int kMenuSize = 40;
constexpr int kMenuMark = 22;
constexpr int kThumbRadius = 10;
constexpr int kChipHeight = 20;
constexpr int kChipIcon = 12;
constexpr int kChipRadius = 8;
constexpr int kChipGap = 6;

struct Chip {
    QString icon;
    QString text;
};

// The order matters, because paint() stops at the first chip that does not fit: the crew comes
// first and is there even for a crew of 0. A report with a crew of 3, no weather, 2 photos and no
// position gives "3 kişi" and "2".
QList<Chip> chipList(const SiteReport& report)
{
    QList<Chip> chips{
        {QStringLiteral("groups"), QString::number(report.crewCount()) + QStringLiteral(" kişi")}};
    if (!report.weather.isEmpty()) {
        chips.append({QStringLiteral("wb_sunny"), report.weather});
    }
    if (!report.photos.isEmpty()) {
        chips.append({QStringLiteral("photo"), QString::number(report.photos.size())});
    }
    // Tests that both values are present, not that they differ from zero, so a position on the
    // equator still gets its chip.
    if (report.latitude && report.longitude) {
        chips.append({QStringLiteral("location_on"), QStringLiteral("Konum")});
    }
    return chips;
}

// The gap below a card belongs to its item: an item 100 pixels high holds a card of 92.
QRect cardOf(const QRect& itemRect)
{
    return itemRect.adjusted(0, 0, 0, -SiteReportCardDelegate::kGap);
}

}  // namespace

SiteReportCardDelegate::SiteReportCardDelegate(ReportAt reportAt, SiteReportThumbnails* thumbnails,
                                               QObject* parent)
    : QStyledItemDelegate(parent), m_reportAt(std::move(reportAt)), m_thumbnails(thumbnails)
{}

QString SiteReportCardDelegate::titleOf(const SiteReport& report)
{
    return report.siteName.isEmpty() ? QStringLiteral("Proje") : report.siteName;
}

QString SiteReportCardDelegate::dayOf(const SiteReport& report)
{
    return TurkishFormat::locale().toString(report.day(), QStringLiteral("dd MMM yyyy, ddd"));
}

QStringList SiteReportCardDelegate::chipsOf(const SiteReport& report)
{
    QStringList texts;
    for (const Chip& chip : chipList(report)) {
        texts.append(chip.text);
    }
    return texts;
}

QRect SiteReportCardDelegate::menuRect(const QRect& itemRect)
{
    const QRect card = cardOf(itemRect);
    // For an item at 0, 0 of 360 by 100 the card's right edge is 359 and its middle 45, so the
    // square starts at 315, 25. It is 40 pixels wide although the mark painted in it has only 22,
    // which gives the click more room.
    return {card.right() - kMenuSize - 4, card.center().y() - kMenuSize / 2, kMenuSize, kMenuSize};
}

QSize SiteReportCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kCardHeight + kGap};
}

void SiteReportCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const SiteReport* report = m_reportAt(index);
    // An index without a report paints nothing, but its cell keeps its height.
    if (!report) {
        return;
    }
    const AppThemeData& theme = AppTheme::current();
    const QRect card = cardOf(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    TilePainter::cardGround(painter, card);

    const QRect thumb(card.left() + kPadding, card.center().y() - kThumbnail / 2, kThumbnail,
                      kThumbnail);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(thumb), kThumbRadius, kThumbRadius);
    // A null image, or no thumbnails object at all, leads to the placeholder below.
    const QImage picture = m_thumbnails ? m_thumbnails->pictureFor(*report) : QImage();
    // The inner save and restore keep the rounded clip to the picture; without them the texts and
    // chips would be cut off by it.
    painter->save();
    painter->setClipPath(clip);
    if (picture.isNull()) {
        painter->fillRect(thumb, theme.scheme.primaryContainer);
        const int mark = 28;
        painter->drawPixmap(
            QRect(thumb.center().x() - mark / 2, thumb.center().y() - mark / 2, mark, mark),
            MaterialIcons::pixmap(QStringLiteral("engineering"), theme.scheme.primary, mark));
    } else {
        painter->drawImage(thumb, picture);
    }
    painter->restore();

    const QRect menu = menuRect(option.rect);
    painter->drawPixmap(QRect(menu.center().x() - kMenuMark / 2, menu.center().y() - kMenuMark / 2,
                              kMenuMark, kMenuMark),
                        MaterialIcons::pixmap(QStringLiteral("more_vert"),
                                              theme.scheme.onSurfaceVariant, kMenuMark));

    const int left = thumb.right() + kPadding;
    // What remains between the thumbnail and the menu. With the item above, the thumbnail's right
    // edge is 69, so the text starts at 83 and is 315 - 4 - 83 = 228 wide.
    const int width = menu.left() - 4 - left;
    const QFont titleFont = theme.font(15, 600);
    const QFontMetrics titleMetrics(titleFont);
    const QFont dayFont = theme.font(12);
    const QFontMetrics dayMetrics(dayFont);
    // Title, day and chips are centred on the card as one block. With a title 20 and a day 16
    // pixels high the block is 20 + 2 + 16 + 6 + 20 = 64, so it starts at 45 - 32 = 13, and the
    // chips stand at 57.
    const int blockHeight = titleMetrics.height() + 2 + dayMetrics.height() + 6 + kChipHeight;
    int top = card.center().y() - blockHeight / 2;
    drawElidedText(painter, QRect(left, top, width, titleMetrics.height()), titleOf(*report),
                   titleFont, theme.scheme.onSurface);
    top += titleMetrics.height() + 2;
    drawElidedText(painter, QRect(left, top, width, dayMetrics.height()), dayOf(*report), dayFont,
                   theme.scheme.outline);
    top += dayMetrics.height() + 6;

    const QFont chipFont = theme.font(11, 500);
    const QFontMetrics chipMetrics(chipFont);
    painter->setFont(chipFont);
    int x = left;
    for (const Chip& chip : chipList(*report)) {
        // The paddings and the icon take 30 pixels, so a text of 40 makes a chip of 70. The same 6
        // + kChipIcon + 4 places the text below, so the two must change together.
        const int chipWidth = 6 + kChipIcon + 4 + chipMetrics.horizontalAdvance(chip.text) + 8;
        // The first chip that would pass the text's right edge ends the row; a shorter one after
        // it is not tried, and no chip is drawn in part.
        if (x + chipWidth > left + width) {
            break;
        }
        const QRect box(x, top, chipWidth, kChipHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(theme.scheme.surfaceContainerHigh);
        painter->drawRoundedRect(box, kChipRadius, kChipRadius);
        painter->drawPixmap(
            QRect(box.left() + 6, box.center().y() - kChipIcon / 2 + 1, kChipIcon, kChipIcon),
            MaterialIcons::pixmap(chip.icon, theme.scheme.onSurfaceVariant, kChipIcon));
        painter->setPen(theme.scheme.onSurfaceVariant);
        painter->drawText(box.adjusted(6 + kChipIcon + 4, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, chip.text);
        x += chipWidth + kChipGap;
    }
    painter->restore();
}

bool SiteReportCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    // Only a left release inside the item counts. The gap under the card is part of the item, so a
    // release there reports the card too.
    if (const QMouseEvent* mouse = leftReleaseIn(event, option.rect)) {
        if (menuRect(option.rect).contains(mouse->position().toPoint())) {
            emit menuClicked(index, mouse->globalPosition().toPoint());
        } else {
            emit cardClicked(index);
        }
        // The release is used up here, so the base class does not handle it as well.
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
