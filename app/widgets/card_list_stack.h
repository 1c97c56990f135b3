#pragma once

#include <QStringList>

#include "widgets/loading_stack.h"

class CardListModel;
class CardListView;

// The body of a page that loads a list of cards: the loading spinner, then the page shown for
// no card or the cards themselves. The page makes its empty page on the stack and hands it in
// with the cards' model.
class CardListStack : public LoadingStack {
    Q_OBJECT
public:
    explicit CardListStack(QWidget* parent = nullptr);

    // Adds `empty`, then a CardListView named `listName` over `model`; returns the list.
    CardListView* addCards(QWidget* empty, CardListModel* model, const QString& listName);
    CardListView* list() const { return m_list; }
    // The cards, or the empty page while the model holds none.
    QWidget* content() const;
    // The cards of `keys`, or the empty page when there are none.
    void showKeys(const QStringList& keys);

private:
    QWidget* m_empty = nullptr;
    CardListView* m_list = nullptr;
    CardListModel* m_model = nullptr;
};
