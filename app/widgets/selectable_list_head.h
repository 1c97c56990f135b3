#pragma once

#include <QListView>
#include <QObject>

#include "widgets/list_action_row.h"
#include "widgets/selection_state.h"

class QAbstractItemModel;
class QVBoxLayout;
class SelectionBar;

// The head of a list whose records are also handled in bulk: the module's subtitle with the
// list's actions (select, sort, export), and the selection bar while selecting. In either shape
// "Tümünü seç" ticks just the rows `shown` shows.
class SelectableListHead : public QObject {
    Q_OBJECT
public:
    enum class Shape {
        // The bar takes the whole row's place.
        barReplacesRow,
        // The bar comes under the row, whose subtitle stays.
        barUnderRow,
    };

    // Adds the bar and the row to `into`, the page's layout.
    SelectableListHead(QWidget* page, QVBoxLayout* into, SelectionState* selection,
                       const QString& subtitle, const ListActionRow::Options& actions,
                       const QAbstractItemModel* shown, Shape shape = Shape::barReplacesRow);

    SelectionBar* bar() const { return m_bar; }
    ListActionRow* actions() const { return m_actions; }
    SelectionState* selection() const { return m_selection; }

    // The row (or its actions alone, under barUnderRow) shows while not selecting and
    // `offered`; "Toplu işlem için seç" works only while `any`.
    void refresh(bool any, bool offered = true);

    // A tap on a row ticks its record while selecting, else hands it to `open`; with
    // `enterToo`, Enter on the current row as well.
    template <typename Model, typename Open>
    void tapSelectsOrOpens(QListView* list, Model* model, Open open, bool enterToo = false);

private:
    SelectionState* m_selection;
    SelectionBar* m_bar;
    // The row's own widget under barReplacesRow, else none.
    QWidget* m_row = nullptr;
    ListActionRow* m_actions;
};

template <typename Model, typename Open>
void SelectableListHead::tapSelectsOrOpens(QListView* list, Model* model, Open open, bool enterToo)
{
    const auto tap = [this, model, open](const QModelIndex& index) {
        const auto* record = model->recordAt(index);
        if (!record) {
            return;
        }
        if (m_selection->isActive()) {
            m_selection->toggle(record->id.value_or(0));
        } else {
            open(*record);
        }
    };
    connect(list, &QListView::clicked, this, tap);
    if (enterToo) {
        connect(list, &QListView::activated, this, tap);
    }
}
