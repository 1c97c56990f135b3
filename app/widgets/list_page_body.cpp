/*
 * Builds a list page's body: a column whose results stack switches between the list and the empty
 * state, with a ListRead deciding whether the spinner, the failure or that column shows. The page
 * fills the column first, then calls setResults(), and showResults() after that, since it uses the
 * stack and both widgets set there.
 */
#include "widgets/list_page_body.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "theme/material_icons.h"
#include "widgets/floating_action_button.h"

ListPageBody::ListPageBody(QWidget* page, const QMargins& margins, const Failure& failure)
    : LoadingStack(page), m_page(page), m_margins(margins)
{
    m_read = new ListRead(this, failure.icon, failure.name, failure.wording, failure.title,
                          failure.later);
    m_content = new QWidget(this);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(margins);
}

QWidget* ListPageBody::results()
{
    if (!m_results) {
        m_results = new QStackedWidget(m_content);
    }
    return m_results;
}

QWidget* ListPageBody::placedResults()
{
    // Remembered so that setResults() does not add the stack to the column and pull it out of the
    // page's own layout.
    m_resultsPlaced = true;
    return results();
}

void ListPageBody::setResults(QWidget* list, QWidget* empty)
{
    m_list = list;
    m_empty = empty;
    results();
    m_results->addWidget(list);
    m_results->addWidget(empty);
    if (!m_resultsPlaced) {
        m_column->addWidget(m_results, 1);
    }
    // The content joins the stack whole, as a page built before it is shown.
    addWidget(m_content);
}

void ListPageBody::showResults(bool anyShown)
{
    m_read->showState(m_content);
    // Switched even while the spinner or a failure covers the content, so the right one is there
    // when it shows.
    m_results->setCurrentWidget(anyShown ? m_list : m_empty);
    if (m_emptyOutsideMargins) {
        // Default QMargins are all zero, which lets the empty state reach the edges; the list gets
        // the stored margins back.
        m_column->setContentsMargins(anyShown ? m_margins : QMargins());
    }
}

FloatingActionButton* ListPageBody::addFab(const QString& text, const QString& objectName)
{
    m_fab = new FloatingActionButton(QStringLiteral("add"), text, m_page);
    m_fab->setObjectName(objectName);
    m_fab->followCorner(kFabMargin, kFabMargin);
    return m_fab;
}

int ListPageBody::roomForFab() const
{
    if (!m_fab) {
        return 0;
    }
    // The content's bottom margin already clears part of the button: with 80 under it and a margin
    // of 24, the list needs 56 more. A margin larger than the button's room gives 0, not a
    // negative.
    return std::max(0, m_fab->roomUnder() - m_margins.bottom());
}

void ListPageBody::placeFab()
{
    if (m_fab) {
        m_fab->placeInCorner();
    }
}

void ListPageBody::refreshOn(const QAbstractItemModel* rows, QObject* context,
                             const std::function<void()>& refresh)
{
    // dataChanged is not among these signals, so a row edited in place does not call `refresh`.
    // The connections end with `context`.
    QObject::connect(rows, &QAbstractItemModel::modelReset, context, refresh);
    QObject::connect(rows, &QAbstractItemModel::layoutChanged, context, refresh);
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, context, refresh);
    QObject::connect(rows, &QAbstractItemModel::rowsRemoved, context, refresh);
}

QPushButton* ListPageBody::firstButton(const QString& text, const QString& objectName,
                                       const QIcon& icon)
{
    auto* button = new QPushButton(
        icon.isNull() ? MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18) : icon, text);
    button->setObjectName(objectName);
    button->setProperty("variant", QStringLiteral("filled"));
    return button;
}
