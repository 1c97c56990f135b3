#pragma once

#include <QHash>
#include <QWidget>

#include <QCoroTask>

#include "models/document_record.h"

class AppState;
class CardListModel;
class CardListStack;
class ListRead;

// "Çöp Kutusu": the documents in the trash, the most recently deleted first, each taken back
// or deleted for good after a question. Works on this machine's database.
class TrashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TrashScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const;

private:
    QCoro::Task<> reload();
    void openMenu(const QModelIndex& index, const QPoint& globalPos);
    QCoro::Task<> deleteForever(qint64 id);
    // `work` on the document's card with its spinner, then the trash read again.
    QCoro::Task<> settle(qint64 id, QCoro::Task<> work);

    AppState& m_state;
    CardListStack* m_body;
    CardListModel* m_model;
    // The cards' documents by the id each card is keyed with.
    QHash<QString, DocumentRecord> m_documents;
    ListRead* m_read;
};
