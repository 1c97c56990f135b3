#include "screens/reports/template_column_delegate.h"

#include <algorithm>

#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kHandleIcon = 24;

}  // namespace

TemplateColumnDelegate::TemplateColumnDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect TemplateColumnDelegate::handleRect(const QRect& itemRect)
{
    return QRect(itemRect.right() - kHandleWidth + 1, itemRect.top(), kHandleWidth,
                 itemRect.height());
}

void TemplateColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QRect handle = handleRect(option.rect);
    const QRect icon(handle.center().x() - kHandleIcon / 2, handle.center().y() - kHandleIcon / 2,
                     kHandleIcon, kHandleIcon);
    painter->drawPixmap(
        icon, MaterialIcons::pixmap(QStringLiteral("drag_handle"),
                                    AppTheme::current().scheme.onSurfaceVariant, kHandleIcon));
}

QSize TemplateColumnDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), kRowHeight));
    return size;
}
