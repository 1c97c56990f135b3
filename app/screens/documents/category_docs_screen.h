#pragma once

#include <QList>

#include <QCoroTask>

#include "models/document_record.h"
#include "widgets/card_list_stack.h"
#include "widgets/shell_page.h"

class AppState;
class CardListModel;
class CardListView;
class ListRead;
class QLabel;

// The documents of one type, newest first, each opened ("Aç", or a tap) or shared
// ("Paylaş"). Read once when the page opens: locally from this machine's database, on a
// client the office's documents of that type, so "Aç" fetches the file the card names.
class CategoryDocsScreen : public ShellPage {
    Q_OBJECT
public:
    CategoryDocsScreen(AppState& state, QString type, QWidget* parent = nullptr);

    bool isLoading() const;
    const QList<DocumentRecord>& documents() const { return m_documents; }
    CardListModel* model() const { return m_model; }
    CardListView* list() const { return m_stack->list(); }

    QCoro::Task<> reload();
    // The file of the document at `row` handed to the desktop; the path, empty when it failed.
    QCoro::Task<QString> open(int row);
    QCoro::Task<QString> share(int row);

private:
    void openMenu(int row, const QPoint& globalPos);
    const DocumentRecord* documentAt(int row) const;

    AppState& m_state;
    QString m_type;
    QList<DocumentRecord> m_documents;
    CardListStack* m_stack;
    QLabel* m_empty;
    CardListModel* m_model;
    ListRead* m_read;
};
