/*
 * Draws each row under review as a card and turns clicks on it into changes of the model.
 * Painting, row height, hit testing and the editor's place all take their rectangles from
 * geometryFor, so a control is clickable exactly where it is drawn. A chip writes its value
 * straight through setData. The drop-down opens a combo box through the view, and the choice made
 * there comes back through commitData and setModelData.
 */
#include "screens/cari/cari_review_delegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

#include "screens/cari/cari_review_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

// Half the 8 pixels between two cards.
constexpr int kReviewGap = 4;
constexpr int kReviewPadding = 14;
constexpr int kChipHeight = 32;
// Leaves room for the name line, which ends 34 pixels below the card's top, and the detail line,
// which ends at 58.
constexpr int kControlsTop = 64;
// Below this width the role chips move to a second line; the upper bound keeps the field from
// stretching across a wide card.
constexpr int kTargetMin = 150;
constexpr int kTargetMax = 320;

const QString kDebtText = QStringLiteral("Borç");
const QString kPaymentText = QStringLiteral("Ödeme");
const QString kCustomerText = QStringLiteral("Müşteri");
const QString kSupplierText = QStringLiteral("Tedarikçi");

QFont chipFont()
{
    return AppTheme::current().font(13, 500);
}

// Measured in the font paintChip draws with, plus 14 pixels on either side. Selection has no part
// in it, so a click never shifts the layout.
int chipWidth(const QString& text)
{
    return QFontMetrics(chipFont()).horizontalAdvance(text) + 28;
}

void paintChip(QPainter* painter, const QRect& rect, const QString& text, bool selected)
{
    const auto& scheme = AppTheme::current().scheme;
    QPainterPath shape;
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp.
    shape.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter->fillPath(shape, selected ? scheme.secondaryContainer : scheme.surface);
    painter->setPen(selected ? scheme.secondary : scheme.outline);
    painter->drawPath(shape);
    painter->setFont(chipFont());
    painter->setPen(selected ? scheme.onSecondaryContainer : scheme.onSurfaceVariant);
    painter->drawText(rect, Qt::AlignCenter, text);
}

// A row that makes a person offers its role; one that takes the person an earlier row makes
// has that row's role.
bool choosesNewRole(const QModelIndex& index)
{
    // Asked by both paint and editorEvent, so role chips that are not drawn do not react to clicks
    // either.
    return index.data(CariReviewModel::TargetRole).toLongLong() == ParsedCariRow::kCreate &&
           !index.data(CariReviewModel::SharesPersonRole).toBool();
}

// The card's rectangle inside a row of the list.
QRect cardOf(const QRect& row)
{
    // Has to give the same card as the ground drawn in paint, which is handed the same gap;
    // otherwise clicks would miss the controls.
    return row.adjusted(0, kReviewGap, 0, -kReviewGap);
}

}  // namespace

// Depends only on the card's position and width, not on its height or on the row's data.
CariReviewDelegate::Geometry CariReviewDelegate::geometryFor(const QRect& card)
{
    Geometry g;
    const int left = card.left() + kReviewPadding;
    const int available = card.width() - 2 * kReviewPadding;
    int top = card.top() + kControlsTop;
    g.debt = QRect(left, top, chipWidth(kDebtText), kChipHeight);
    // QRect::right() is the last pixel inside, so adding 9 leaves a gap of 8, and adding 17
    // further down leaves 16.
    g.payment = QRect(g.debt.right() + 9, top, chipWidth(kPaymentText), kChipHeight);
    const int roles = chipWidth(kCustomerText) + 8 + chipWidth(kSupplierText);
    const int used = g.payment.right() + 1 - left;
    // With 700 pixels available, 150 used and 180 for the roles, 338 remain and are capped at 320.
    // With 450 available only 88 would remain, so the roles move down and the field gets 450 - 150
    // - 16 = 284.
    int target = available - used - 16 - 16 - roles;
    // The role chips go on a line of their own when the drop-down would be too narrow.
    const bool ownLine = target < kTargetMin;
    if (ownLine) {
        target = available - used - 16;
    }
    target = std::clamp(target, kTargetMin, kTargetMax);
    g.target = QRect(g.payment.right() + 17, top, target, kChipHeight);
    int rolesLeft = g.target.right() + 17;
    if (ownLine) {
        top += kChipHeight + 8;
        rolesLeft = left;
    }
    g.customer = QRect(rolesLeft, top, chipWidth(kCustomerText), kChipHeight);
    g.supplier = QRect(g.customer.right() + 9, top, chipWidth(kSupplierText), kChipHeight);
    // Comes to 108 with one line of controls and 148 with two. The second line counts even when
    // the row shows no role chips, so changing the target does not change the card's height.
    g.height = top + kChipHeight + 12 - card.top();
    return g;
}

CariReviewDelegate::CariReviewDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view)
{}

QSize CariReviewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The width decides whether the role chips wrap, so a height holds only for the width it was
    // asked at. The 400 is a filler that geometryFor never reads.
    const int width = m_view ? m_view->viewport()->width() : option.rect.width();
    const Geometry g = geometryFor(QRect(0, 0, std::max(width, 1), 400));
    return {width, g.height + 2 * kReviewGap};
}

void CariReviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    painter->save();
    const QRect card =
        TilePainter::ground(painter, option, scheme.surfaceContainerLow, kReviewGap).toRect();

    const int left = card.left() + kReviewPadding;
    const int width = card.width() - 2 * kReviewPadding;

    // The badge after the name, the name cut to leave it room.
    const QString badge = index.data(CariReviewModel::BadgeRole).toString();
    const QColor badgeColor = index.data(CariReviewModel::BadgeColorRole).value<QColor>();
    const QFont badgeFont = theme.font(12, 600);
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 16;
    const QFont nameFont = theme.font(15, 700);
    const QFontMetrics nameMetrics(nameFont);
    // The 10 covers the two spare pixels of the name's rectangle and the gap before the badge. In
    // a width of 300 with a badge of 70, the name gets at most 220 and the badge ends at 299.
    const QString name =
        nameMetrics.elidedText(index.data().toString(), Qt::ElideRight, width - badgeWidth - 10);
    painter->setFont(nameFont);
    painter->setPen(scheme.onSurface);
    const QRect nameRect(left, card.top() + 12, nameMetrics.horizontalAdvance(name) + 2, 22);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    const QRect badgeRect(nameRect.right() + 8, nameRect.top() + 1, badgeWidth, 20);
    // A row without a badge colour of its own falls back to the theme's primary colour.
    const QColor tone = badgeColor.isValid() ? badgeColor : scheme.primary;
    QPainterPath pill;
    pill.addRoundedRect(QRectF(badgeRect), 10, 10);
    painter->fillPath(pill, withAlpha(tone, 0.14));
    painter->setFont(badgeFont);
    painter->setPen(tone);
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    drawElidedText(painter, QRect(left, card.top() + 38, width, 20),
                   index.data(CariReviewModel::DetailRole).toString(), theme.font(13),
                   scheme.onSurfaceVariant);

    const Geometry g = geometryFor(card);
    // Relies on 0 being the number of CariHareketTuru::borc, which editorEvent writes. A missing
    // value also converts to 0 and shows as a debt.
    const bool debt = index.data(CariReviewModel::TurRole).toInt() == 0;
    paintChip(painter, g.debt, kDebtText, debt);
    paintChip(painter, g.payment, kPaymentText, !debt);

    // The drop-down: its label and an arrow, in a field's outline.
    QPainterPath field;
    field.addRoundedRect(QRectF(g.target).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter->fillPath(field, scheme.surface);
    painter->setPen(scheme.outline);
    painter->drawPath(field);
    // The 30 pixels cut on the right keep a long label clear of the arrow.
    drawElidedText(painter, g.target.adjusted(12, 0, -30, 0),
                   index.data(CariReviewModel::TargetLabelRole).toString(), theme.font(13),
                   scheme.onSurface);
    painter->drawPixmap(
        QPoint(g.target.right() - 26, g.target.center().y() - 10),
        MaterialIcons::pixmap(QStringLiteral("arrow_drop_down"), scheme.onSurfaceVariant, 20));

    if (choosesNewRole(index)) {
        // Any value other than "tedarikci" shows the customer chip as selected.
        const bool supplier =
            index.data(CariReviewModel::NewRoleRole).toString() == QLatin1String("tedarikci");
        paintChip(painter, g.customer, kCustomerText, !supplier);
        paintChip(painter, g.supplier, kSupplierText, supplier);
    }
    painter->restore();
}

bool CariReviewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Only the release of the left button acts on a control. Other event types go to the base
    // class, and a release of another button is left unhandled.
    if (event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const QPoint at = mouse->position().toPoint();
    const Geometry g = geometryFor(cardOf(option.rect));
    if (g.debt.contains(at)) {
        return model->setData(index, int(CariHareketTuru::borc), CariReviewModel::TurRole);
    }
    if (g.payment.contains(at)) {
        return model->setData(index, int(CariHareketTuru::odeme), CariReviewModel::TurRole);
    }
    if (g.target.contains(at)) {
        if (m_view) {
            // Opens the editor whatever the view's edit triggers are, but the model still has to
            // flag the index as editable.
            m_view->edit(index);
        }
        return true;
    }
    if (choosesNewRole(index)) {
        if (g.customer.contains(at)) {
            return model->setData(index, QStringLiteral("musteri"), CariReviewModel::NewRoleRole);
        }
        if (g.supplier.contains(at)) {
            return model->setData(index, QStringLiteral("tedarikci"), CariReviewModel::NewRoleRole);
        }
    }
    return false;
}

// Each entry carries its target's id as item data, by which setEditorData finds the current one
// and setModelData stores the choice. An index from another kind of model gives an empty list.
QWidget* CariReviewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("reviewTargetCombo"));
    if (const auto* model = dynamic_cast<const CariReviewModel*>(index.model())) {
        for (const CariReviewModel::Target& target : model->targets()) {
            combo->addItem(target.label, target.id);
        }
    }
    // The signals are not const while this method is, hence the cast.
    auto* self = const_cast<CariReviewDelegate*>(this);
    // QComboBox::activated fires only on the user's choice, even of the entry already current, so
    // filling the editor commits nothing and picking the same entry still closes it. The commit
    // goes first because it reads the combo box that closing gives up.
    connect(combo, &QComboBox::activated, self, [self, combo] {
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    // Opened by a click on the drop-down: its list shows at once.
    QTimer::singleShot(0, combo, &QComboBox::showPopup);
    return combo;
}

void CariReviewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // An id that is not among the targets gives -1, which leaves the combo box without a
    // selection.
    const int place = combo->findData(index.data(CariReviewModel::TargetRole));
    combo->setCurrentIndex(place);
}

void CariReviewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // Without a selection nothing is written and the row keeps its target.
    if (combo->currentIndex() >= 0) {
        model->setData(index, combo->currentData(), CariReviewModel::TargetRole);
    }
}

void CariReviewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    // Lays the combo box exactly over the painted drop-down.
    editor->setGeometry(geometryFor(cardOf(option.rect)).target);
}
