/*
 * Builds a fixed-width side panel and fills it for one worker at a time. The constructor lays out
 * the header, the optional line for no figures, the box and the open button; a kind of panel then
 * adds its own lines and calls showWorker() for each worker chosen. That worker is kept as a copy,
 * which the open button sends along. The records in the box are drawn by a model and a delegate
 * that agree on the roles for the dot and the subtitle.
 */
#include "widgets/worker_quick_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/cari_badge.h"
#include "widgets/edge_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/record_list_view.h"
#include "widgets/tile_painter.h"
#include "widgets/variant_button.h"

namespace {

// The icon of a list's leading badge, on the larger badge of the panel.
constexpr int kQuickBadgeIcon = 22;
constexpr int kQuickDot = 10;
// A row has this height when it has a subtitle, and the smaller one below when its title stands
// alone.
constexpr int kQuickLineHeight = 48;
constexpr int kQuickLineHeightAlone = 36;

}  // namespace

// The order in the column matters: the header must stay at index 0, since summaryLine() inserts at
// index 1.
WorkerQuickView::WorkerQuickView(const QString& name, const QString& noneText,
                                 const QString& noneName, QWidget* parent,
                                 const QuickViewLook& look)
    : QWidget(parent), m_name(name), m_badgeRadius(look.badgeRadius)
{
    setObjectName(name + QStringLiteral("QuickView"));
    setFixedWidth(kWidth);
    const auto& theme = AppTheme::current();
    auto* column = paddedColumn(this, {20, 16, 20, 16}, 12);
    m_column = column;

    auto* head = new QHBoxLayout;
    m_badge = namedLabel(name + QStringLiteral("QuickBadge"), this);
    // The side is twice the radius: the default 28 gives a badge of 56 by 56.
    m_badge->setFixedSize(2 * m_badgeRadius, 2 * m_badgeRadius);
    head->addWidget(m_badge);
    m_nameLabel = namedLabel(name + QStringLiteral("QuickName"), theme.font(18, 700), this);
    m_nameLabel->setWordWrap(true);
    head->addWidget(m_nameLabel, 1);
    QToolButton* close =
        headToolButton(name + QStringLiteral("QuickClose"), QStringLiteral("close"),
                       QStringLiteral("Kapat"), this, theme.scheme.onSurface, 20);
    close->setAccessibleName(QStringLiteral("Kapat"));
    connect(close, &QToolButton::clicked, this, &WorkerQuickView::closeRequested);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    // Without a text m_none stays null, which showWorker() checks before using it.
    if (!noneText.isEmpty()) {
        m_none = namedLabel(noneName, theme.font(15, 500), this, noneText);
        column->addWidget(m_none);
    }

    m_box = new QFrame(this);
    // The name is also the selector of the style sheet in tint(), so the box needs it before it is
    // tinted.
    m_box->setObjectName(look.boxName.isEmpty() ? name + QStringLiteral("QuickBox") : look.boxName);
    m_boxLines = paddedColumn(m_box, {14, 12, 14, 12}, 6);
    column->addWidget(m_box);

    // Takes the spare height, which keeps the open button at the bottom of the panel.
    column->addStretch(1);
    auto* open = variantButton(name + QStringLiteral("QuickOpen"), QStringLiteral("filled"), this,
                               QStringLiteral("Tam Detayları Aç"));
    open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), theme.scheme.onPrimary, 18));
    open->setMinimumHeight(44);
    // m_worker is read at the click, so the signal carries the worker shown last, not the one at
    // construction.
    connect(open, &QPushButton::clicked, this, [this] { emit openRequested(m_worker); });
    column->addWidget(open);
}

// Exactly one of the box and the line for no figures is visible afterwards, where the panel has
// that line. The badge is drawn anew each time, so an icon set by showBadgeIcon() is lost here.
void WorkerQuickView::showWorker(const Employee& worker, bool hasFigures)
{
    m_worker = worker;
    // Drawn at the screen's pixel ratio, so the badge stays sharp on a dense display.
    m_badge->setPixmap(CariBadge::pixmap(worker.fullName,
                                         QColor::fromRgba(QRgb(quint32(worker.color))),
                                         m_badgeRadius, devicePixelRatioF()));
    m_nameLabel->setText(worker.fullName);
    if (m_none) m_none->setVisible(!hasFigures);
    m_box->setVisible(hasFigures);
}

void WorkerQuickView::tint(const QColor& tone, QLabel* headline)
{
    // The selector by name keeps the background off the widgets inside the box. HexArgb writes the
    // alpha into the colour; the plain name would drop it and paint the full tone.
    m_box->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
            .arg(m_box->objectName(), withAlpha(tone, 0.12).name(QColor::HexArgb)));
    GroundCard::ink(headline, tone);
}

void WorkerQuickView::showBadgeIcon(const QString& icon, const QColor& color)
{
    m_badge->setPixmap(TilePainter::leadBadge(icon, color, 2 * m_badgeRadius, kQuickBadgeIcon,
                                              devicePixelRatioF()));
}

// Made at the first call and returned again by later ones, so a panel that never asks has no empty
// line.
QLabel* WorkerQuickView::summaryLine()
{
    if (!m_summary) {
        m_summary = namedLabel(m_name + QStringLiteral("QuickSummary"),
                               AppTheme::current().font(15, 500), this);
        m_summary->setWordWrap(true);
        // Under the header, above the line shown without figures.
        m_column->insertWidget(1, m_summary);
    }
    return m_summary;
}

// The list belongs to the box, but a view does not own its model: the caller keeps `model` alive
// as long as the list.
QListView* WorkerQuickView::addLines(QuickLinesModel* model)
{
    auto* list = new QListView(m_box);
    list->setObjectName(m_name + QStringLiteral("QuickLines"));
    list->setModel(model);
    list->setItemDelegate(new QuickLineDelegate(list));
    seeThroughList(list);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // As tall as its lines, shrinking to scroll when the panel is shorter.
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The box gives up its padding so the rows and their dividers reach its edges; this holds for
    // other lines in the box as well.
    m_boxLines->setContentsMargins(0, 0, 0, 0);
    m_boxLines->addWidget(list);
    return list;
}

QuickLinesModel::QuickLinesModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const Line& line) { return line.title; }},
                    {DotRole, [](const Line& line) { return line.dot; }},
                    {SubtitleRole, [](const Line& line) { return line.subtitle; }}},
                   parent)
{}

QSize QuickLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const bool alone = index.data(QuickLinesModel::SubtitleRole).toString().isEmpty();
    // The width of 1 is nominal, as the view stretches its rows to the viewport; only the height
    // counts.
    return {1, alone ? kQuickLineHeightAlone : kQuickLineHeight};
}

void QuickLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const auto& theme = AppTheme::current();
    const QRectF row(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.row() > 0) {
        painter->setPen(theme.scheme.outlineVariant);
        // The half pixel puts the line on the centre of a pixel row; on the boundary, antialiasing
        // would smear it over two.
        painter->drawLine(QPointF(row.left(), row.top() + 0.5),
                          QPointF(row.right(), row.top() + 0.5));
    }
    // Centred on the row: with a middle at 24, the dot of 10 runs from 19 to 29.
    TilePainter::dot(
        painter, QRectF(row.left() + 2, row.center().y() - kQuickDot / 2.0, kQuickDot, kQuickDot),
        index.data(QuickLinesModel::DotRole).value<QColor>());
    // Drops the divider's pen and the antialiasing hint before the texts are drawn.
    painter->restore();
    painter->save();
    // The text begins 24 from the left edge: 2 before the dot, 10 for the dot and 12 after it.
    TilePainter::texts(painter, row, row.left() + 2 + kQuickDot + 12, row.right() - 4,
                       index.data().toString(),
                       index.data(QuickLinesModel::SubtitleRole).toString(), 600);
    painter->restore();
}
