#include "screens/servis/gelir_satiri_model.h"

#include <QFontMetricsF>
#include <QPainter>

#include "theme/app_theme.h"
#include "widgets/tile_painter.h"

void GelirSatiriModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int GelirSatiriModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GelirSatiriModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case SubtitleRole:
        return row.subtitle;
    case AmountRole:
        return row.amount;
    default:
        return {};
    }
}

GelirSatiriDelegate::GelirSatiriDelegate(QString icon, QObject* parent)
    : QStyledItemDelegate(parent), m_icon(std::move(icon))
{}

QSize GelirSatiriDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void GelirSatiriDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, m_icon, theme.scheme.primary, false, false);
    const QString amount = index.data(GelirSatiriModel::AmountRole).toString();
    const QFont amountFont = theme.font(14, 600);
    const qreal amountWidth = QFontMetricsF(amountFont).horizontalAdvance(amount);
    const qreal right = card.right() - TilePainter::kPadding;
    painter->setFont(amountFont);
    painter->setPen(option.palette.text().color());
    painter->drawText(QRectF(right - amountWidth, card.top(), amountWidth, card.height()),
                      Qt::AlignRight | Qt::AlignVCenter, amount);
    TilePainter::texts(painter, card, lead.right() + 14, right - amountWidth - 12,
                       index.data().toString(),
                       index.data(GelirSatiriModel::SubtitleRole).toString());
    painter->restore();
}
