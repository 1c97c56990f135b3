/*
 * Turns taps, keys and context menu requests on a list of cards into two signals that carry the
 * card's row. The areas for hit tests come from TemplateCardDelegate, and each path to a menu
 * first asks hasMenu, so the default card can be chosen but never asks for a menu.
 */
#include "screens/reports/template_card_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include "screens/reports/template_card_delegate.h"
#include "screens/reports/template_card_model.h"

TemplateCardView::TemplateCardView(QAbstractItemModel* model, QWidget* parent)
    : RecordListView(parent)
{
    setObjectName(QStringLiteral("templateCardList"));
    setModel(model);
    setItemDelegate(new TemplateCardDelegate(this));
    setUniformItemSizes(true);
    // Item views learn which row is under the mouse from hover events, which the viewport gets
    // with this attribute.
    viewport()->setAttribute(Qt::WA_Hover);
    // The cards paint their own background; the item style of the theme would box them again.
    setStyleSheet(
        QStringLiteral("QListView::item { padding: 0; border: none; background: "
                       "transparent; }"));
    connect(this, &RecordListView::tapped, this, [this](const QModelIndex& index, QPoint pos) {
        if (!TemplateCardDelegate::cardRect(visualRect(index)).contains(pos)) {
            return;
        }
        // On the default card the test fails, so a tap where the menu button would be chooses the
        // card.
        if (hasMenu(index) && TemplateCardDelegate::menuRect(visualRect(index)).contains(pos)) {
            emit menuRequested(index.row(), viewport()->mapToGlobal(pos));
        } else {
            emit cardTapped(index.row());
        }
    });
}

bool TemplateCardView::hasMenu(const QModelIndex& index) const
{
    // The validity test is needed: an invalid index gives an empty QVariant, which reads as false
    // and would pass for a saved template.
    return index.isValid() && !index.data(TemplateCardModel::IsDefaultRole).toBool();
}

void TemplateCardView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex index = currentIndex();
    const bool menuKey = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (index.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit cardTapped(index.row());
        return;
    }
    if (menuKey && hasMenu(index)) {
        const QRect menu = TemplateCardDelegate::menuRect(visualRect(index));
        emit menuRequested(index.row(), viewport()->mapToGlobal(menu.bottomLeft()));
        return;
    }
    RecordListView::keyPressEvent(event);
}

void TemplateCardView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    // A request by key says nothing useful about the mouse, so it goes to the current card and the
    // menu opens at the corner of that card's button.
    const QModelIndex index = byKey ? currentIndex() : indexAt(event->pos());
    if (hasMenu(index)) {
        const QPoint at = byKey
                              ? viewport()->mapToGlobal(
                                    TemplateCardDelegate::menuRect(visualRect(index)).bottomLeft())
                              : event->globalPos();
        emit menuRequested(index.row(), at);
        event->accept();
        return;
    }
    RecordListView::contextMenuEvent(event);
}
