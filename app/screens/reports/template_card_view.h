#pragma once

#include "widgets/record_list_view.h"

// The list of template cards. A tap on a card chooses it, a tap on its menu button asks for its
// menu; Enter chooses the current card, the menu key or Shift+F10 opens its menu.
class TemplateCardView : public RecordListView {
    Q_OBJECT
public:
    explicit TemplateCardView(QAbstractItemModel* model, QWidget* parent = nullptr);

    // Keeps a strip below the last card free, for a button floating over the list.
    void reserveBottom(int pixels) { setViewportMargins(0, 8, 0, pixels); }

signals:
    void cardTapped(int row);
    void menuRequested(int row, const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool hasMenu(const QModelIndex& index) const;
};
