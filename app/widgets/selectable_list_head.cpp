/*
 * Builds a list's action row and its selection bar in one of two arrangements, both on the same
 * SelectionState. The bar follows that state by itself, while the row is shown or hidden here only
 * in refresh(), so the owner calls it when the mode or the records change.
 */
#include "widgets/selectable_list_head.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/module_subtitle_bar.h"
#include "widgets/selection_bar.h"

SelectableListHead::SelectableListHead(QWidget* page, QVBoxLayout* into, SelectionState* selection,
                                       const QString& subtitle,
                                       const ListActionRow::Options& actions,
                                       const QAbstractItemModel* shown, Shape shape)
    : QObject(page), m_selection(selection)
{
    if (shape == Shape::barReplacesRow) {
        m_bar = new SelectionBar(selection, page);
        into->addWidget(m_bar);
        // A layout cannot be hidden, so the row gets a widget of its own and the subtitle and
        // actions go together.
        m_row = new QWidget(page);
        auto* row = new QHBoxLayout(m_row);
        row->setContentsMargins(0, 0, 8, 0);
        row->addWidget(moduleSubtitleBar(subtitle, page), 1);
        m_actions = new ListActionRow(actions, m_row);
        row->addWidget(m_actions);
        into->addWidget(m_row);
    } else {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 8, 0);
        row->addWidget(moduleSubtitleBar(subtitle, page), 1);
        m_actions = new ListActionRow(actions, page);
        row->addWidget(m_actions);
        into->addLayout(row);
        m_bar = new SelectionBar(selection, page);
        m_bar->setContentsMargins(8, 0, 16, 0);
        into->addWidget(m_bar);
    }
    // `shown` is read at each click, so the filter in force then counts; the model must outlive
    // this object.
    connect(m_bar, &SelectionBar::selectAllRequested, this,
            [this, shown] { m_selection->selectAll(*shown); });
}

void SelectableListHead::refresh(bool any, bool offered)
{
    QWidget* hides = m_row ? m_row : static_cast<QWidget*>(m_actions);
    hides->setVisible(offered && !m_selection->isActive());
    if (QToolButton* select = m_actions->selectButton()) {
        select->setEnabled(any);
    }
}
