#pragma once

#include <QCoroTask>
#include <QHash>

#include "widgets/card_list_stack.h"
#include "widgets/shell_page.h"

class AppState;
class CardListModel;
class CardListView;
class FloatingActionButton;
class QWidget;

// "Gelen Kutusu": the archived documents that belong to nobody yet, as cards. Each card can
// be given its person ("Ata", or a tap on the card) or moved to the trash; "Belge Aktar"
// imports a new batch and ends in the confirmation page. Redraws whenever the state changes.
class InboxScreen : public ShellPage {
    Q_OBJECT
public:
    explicit InboxScreen(AppState& state, QWidget* parent = nullptr);

    CardListModel* model() const { return m_model; }
    CardListView* list() const { return m_stack->list(); }
    FloatingActionButton* importButton() const { return m_import; }

    // The card at `row`.
    QCoro::Task<> assign(int row);
    QCoro::Task<> moveToTrash(int row);

private:
    void redraw();

    AppState& m_state;
    CardListStack* m_stack;
    CardListModel* m_model;
    FloatingActionButton* m_import;
    // Each card's row in the state's list at the last redraw.
    QHash<QString, int> m_rowOf;
};
