/*
 * Switches a loading page between its empty page and its cards by the model's row count. addCards
 * has to run before content or showKeys, which use the model without a check.
 */
#include "widgets/card_list_stack.h"

#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"

CardListStack::CardListStack(QWidget* parent) : LoadingStack(parent) {}

CardListView* CardListStack::addCards(QWidget* empty, CardListModel* model, const QString& listName)
{
    m_empty = empty;
    m_model = model;
    addWidget(m_empty);
    m_list = new CardListView(this);
    m_list->setObjectName(listName);
    m_list->setModel(m_model);
    addWidget(m_list);
    return m_list;
}

QWidget* CardListStack::content() const
{
    // The cast gives both branches one type.
    return m_model->rowCount() == 0 ? m_empty : static_cast<QWidget*>(m_list);
}

void CardListStack::showKeys(const QStringList& keys)
{
    m_model->setKeys(keys);
    setCurrentWidget(content());
}
