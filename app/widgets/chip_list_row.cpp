/*
 * A sideways row of chips built as a list view, with one chosen key. The nested Model holds the
 * chips and that key and reports the choice as a check state, which ChipDelegate paints; the
 * view's own selection is off. A click stores the key in the model and then emits chosen, while
 * setChosenKey changes it silently.
 */
#include "widgets/chip_list_row.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <cstdlib>

#include "theme/app_theme.h"

namespace {

constexpr int kChipHeight = 32;
constexpr int kChipPadding = 14;
constexpr int kChipGap = 6;
constexpr qreal kChosenBorder = 2;

// Used for measuring and for painting alike; if the two differed, labels would not fit their
// pills.
QFont chipFont(QFont font)
{
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}

// Drawn as the program's chip buttons look: a pill, the chosen one on the secondary container
// with a primary ring.
class ChipDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(chipFont(option.font));
        // The gap is part of the item: a label 50 px wide asks for 50 + 28 + 6 = 84, and paint
        // leaves the last 6 empty.
        return {metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) +
                    2 * kChipPadding + kChipGap,
                kChipHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const ColorScheme& scheme = AppTheme::current().scheme;
        const bool chosen = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const QRectF pill = QRectF(option.rect).adjusted(0, 0, -kChipGap, 0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (chosen) {
            painter->setPen(QPen(scheme.primary, kChosenBorder));
            painter->setBrush(scheme.secondaryContainer);
            // Half the ring's width, so the stroke stays inside the pill; at a height of 32 the
            // radius becomes 16 - 1 = 15.
            const qreal inset = kChosenBorder / 2;
            painter->drawRoundedRect(pill.adjusted(inset, inset, -inset, -inset),
                                     pill.height() / 2 - inset, pill.height() / 2 - inset);
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(scheme.surfaceContainerHigh);
            painter->drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        }
        painter->setFont(chipFont(option.font));
        painter->setPen(chosen ? scheme.onSecondaryContainer : scheme.onSurface);
        painter->drawText(pill, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

}  // namespace

class ChipListRow::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(chips.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= chips.size()) {
            return {};
        }
        const Chip& chip = chips.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return chip.label;
        case Qt::UserRole:
            return chip.key;
        case Qt::CheckStateRole:
            // Validity is compared as well as value, so a chip with an unset key is checked only
            // while the chosen key is unset too, however QVariant compares an unset value with a
            // set one.
            return chosen.isValid() == chip.key.isValid() && chosen == chip.key ? Qt::Checked
                                                                                : Qt::Unchecked;
        default:
            return {};
        }
    }
    // The chosen key is left alone: if a new chip carries it, that chip shows as chosen, and
    // otherwise the key is kept with no chip marked.
    void replace(const QList<Chip>& next)
    {
        beginResetModel();
        chips = next;
        endResetModel();
    }
    void choose(const QVariant& key)
    {
        // The old row must be looked up before the key is overwritten, or the chip that loses the
        // ring would not be repainted.
        const int before = rowOf(chosen);
        chosen = key;
        for (const int row : {before, rowOf(chosen)}) {
            // A key without a chip gives -1 and has nothing to repaint.
            if (row >= 0) {
                emit dataChanged(index(row), index(row), {Qt::CheckStateRole});
            }
        }
    }
    // Returns the first match by the same test as the check state. As choose repaints just that
    // row, chips need distinct keys.
    int rowOf(const QVariant& key) const
    {
        for (qsizetype row = 0; row < chips.size(); ++row) {
            if (chips.at(row).key.isValid() == key.isValid() && chips.at(row).key == key) {
                return int(row);
            }
        }
        return -1;
    }

    QList<Chip> chips;
    QVariant chosen;
};

ChipListRow::ChipListRow(int height, QWidget* parent) : QListView(parent), m_model(new Model(this))
{
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    // Chips are as wide as their labels, so each has to be measured by itself.
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(height);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    setItemDelegate(new ChipDelegate(this));
    setModel(m_model);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QVariant key = index.data(Qt::UserRole);
        // The model is updated before the signal, so a listener calling chosenKey() gets the new
        // key. Clicking the chip already chosen emits again.
        m_model->choose(key);
        emit chosen(key);
    });
}

bool ChipListRow::setChips(const QList<Chip>& chips)
{
    // An equal list causes no model reset; the result tells the caller whether anything changed.
    if (chips == m_model->chips) {
        return false;
    }
    m_model->replace(chips);
    return true;
}

const QList<ChipListRow::Chip>& ChipListRow::chips() const
{
    return m_model->chips;
}

void ChipListRow::setChosenKey(const QVariant& key)
{
    m_model->choose(key);
}

QVariant ChipListRow::chosenKey() const
{
    return m_model->chosen;
}

int ChipListRow::rowOfKey(const QVariant& key) const
{
    return m_model->rowOf(key);
}

void ChipListRow::wheelEvent(QWheelEvent* event)
{
    // A mouse wheel turns up and down; the row only goes sideways.
    const QPoint delta = event->angleDelta();
    // The stronger axis wins, so sideways wheels and touchpads work too. A notch down is -120,
    // which moves the bar by +60, to the right; setValue stops at either end.
    const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    // Sixty pixels a notch of the wheel.
    bar->setValue(bar->value() - steps / 2);
    // Accepted even at the ends of the row, so the page around it does not scroll instead.
    event->accept();
}
