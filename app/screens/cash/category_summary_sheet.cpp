/*
 * Shows the expense groups as a list of names, sums and bars. The constructor copies each group
 * into a standard item model, with the name as display text and the formatted sum and share under
 * their own roles. The delegate paints each row from those roles alone. The sheet is filled once
 * and is not updated when the entries change later.
 */
#include "screens/cash/category_summary_sheet.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/cash_colors.h"
#include "widgets/edge_layout.h"
#include "widgets/elided_text.h"
#include "widgets/hint_label.h"
#include "widgets/record_list_view.h"
#include "widgets/rounded_panel.h"

namespace {

// Used both for the row's size hint and for the height of the whole list, so the two cannot drift
// apart.
constexpr int kRowHeight = 52;
constexpr int kBarHeight = 8;
constexpr int kMostRowsShown = 8;

// A category's name and sum on one line, its bar under them.
class CategoryRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const AppThemeData& theme = AppTheme::current();
        // Leaves 40 of the 52 pixels for content: the name line at the top and the bar at the
        // bottom.
        const QRect row = option.rect.adjusted(4, 6, -4, -6);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QFont nameFont = theme.font(14, 500);
        const QFontMetrics metrics(nameFont);
        const QRect line(row.left(), row.top(), row.width(), metrics.height());
        const QString amount = index.data(CategorySummarySheet::AmountTextRole).toString();
        const int amountWidth = metrics.horizontalAdvance(amount);
        // The name is shortened to end 12 pixels before the sum. A sum 80 pixels wide takes 92 off
        // the line, so a long category never runs into it.
        drawElidedText(painter, line.adjusted(0, 0, -amountWidth - 12, 0), index.data().toString(),
                       nameFont, theme.scheme.onSurface);
        painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter, amount);

        // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1. In a row
        // starting at 0 the content spans 6 to 45, so the bar starts at 38 and fills the last 8
        // pixel rows.
        const QRectF bar(row.left(), row.bottom() - kBarHeight + 1, row.width(), kBarHeight);
        QPainterPath track;
        track.addRoundedRect(bar, kBarHeight / 2.0, kBarHeight / 2.0);
        painter->fillPath(track, theme.scheme.surfaceVariant);
        const double share = index.data(CategorySummarySheet::ShareRole).toDouble();
        if (share > 0) {
            // The filled part is a plain rectangle, and clipping it to the track gives it the
            // rounded ends. A share of 0.25 on a 300 pixel track fills 75. The clip lasts until
            // restore().
            painter->setClipPath(track);
            painter->fillRect(QRectF(bar.left(), bar.top(), bar.width() * share, bar.height()),
                              CashColors::expense());
        }
        painter->restore();
    }
};

}  // namespace

CategorySummarySheet::CategorySummarySheet(const QList<CashCategorySummary::Group>& groups,
                                           QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("categorySummarySheet"));
    setWindowTitle(QStringLiteral("Gider Dağılımı (Kategori)"));
    setMinimumWidth(420);
    const AppThemeData& theme = AppTheme::current();
    auto* column = paddedColumn(this, QMargins(20, 14, 20, 18), 8);
    addDragHandle(column, this);
    QLabel* title = namedLabel(QStringLiteral("categorySummaryTitle"), theme.titleMedium(), this,
                               windowTitle());
    column->addWidget(title);

    // Created before the check for an empty list, so model() returns a valid model even when there
    // are no expenses.
    m_model = new QStandardItemModel(this);
    for (const CashCategorySummary::Group& group : groups) {
        auto* item = new QStandardItem(group.category);
        item->setData(TurkishFormat::formatKurus(group.kurus), AmountTextRole);
        item->setData(group.share, ShareRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    // Without groups the label takes the place of the list, and the constructor ends here with no
    // list view created.
    if (groups.isEmpty()) {
        auto* none = namedLabel(QStringLiteral("categorySummaryNone"), this,
                                QStringLiteral("Henüz gider yok."));
        none->setContentsMargins(0, 12, 0, 12);
        column->addWidget(none);
        return;
    }
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("categorySummaryList"));
    list->setModel(m_model);
    list->setItemDelegate(new CategoryRowDelegate(list));
    list->setUniformItemSizes(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    seeThroughList(list);
    // The cast is needed because std::min wants two values of one type and size() is not an int.
    // Three groups give a height of 3 * 52 + 4 = 160; ten are held to eight rows, 420, and the
    // rest is reached by scrolling.
    const int shown = std::min(static_cast<int>(groups.size()), kMostRowsShown);
    list->setFixedHeight(shown * kRowHeight + 4);
    column->addWidget(list);
}
