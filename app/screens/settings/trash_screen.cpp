/*
 * Lists the deleted documents as cards and lets the user restore one or delete it for good.
 * reload() fills m_documents and hands the model its keys, and the model asks back for a card's
 * content by key. A choice in the card's menu goes through settle(), which marks the card busy,
 * waits for the write and reads the trash again, so the list follows the stored state and is not
 * edited in place.
 */
#include "screens/settings/trash_screen.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_stack.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_question.h"
#include "widgets/empty_state.h"
#include "widgets/list_read.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

TrashScreen::TrashScreen(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("trashScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Çöp Kutusu"), this);

    m_body = new CardListStack(this);
    layout->addWidget(m_body, 1);
    m_read = new ListRead(m_body, QStringLiteral("error_outline"), QStringLiteral("trashError"));
    m_read->setRetry([this] { reload(); });

    auto* empty = new EmptyState(QStringLiteral("delete"), QStringLiteral("Çöp kutusu boş"),
                                 QStringLiteral("Sildiğin belgeler 30 gün burada bekler; buradan "
                                                "geri alabilir veya kalıcı silebilirsin."),
                                 nullptr, m_body, QStringLiteral("trashEmpty"));
    m_model = new CardListModel(
        [this](const QString& key) -> CardListModel::Card {
            // A key no longer in the hash gives a default document here, not an error.
            const DocumentRecord document = m_documents.value(key);
            return {QStringLiteral("delete"), document.shownTitle(),
                    QStringLiteral("%1 sayfa · %2").arg(document.pageCount).arg(document.docType)};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Spinner, this);
    CardListView* list = m_body->addCards(empty, m_model, QStringLiteral("trashList"));
    connect(list, &CardListView::trailingClicked, this, &TrashScreen::openMenu);

    // Starts the first read from the event loop, after the constructor; it is dropped if the page
    // is destroyed first.
    QTimer::singleShot(0, this, [this] { reload(); });
}

bool TrashScreen::isLoading() const
{
    return m_read->isLoading();
}

QCoro::Task<> TrashScreen::reload()
{
    m_body->showLoading();
    // A failed read says why in the list's place.
    const bool shown = co_await m_read->run(
        this, m_state.getTrash(), [this](const QList<DocumentRecord>& documents) {
            m_documents.clear();
            QStringList keys;
            for (const DocumentRecord& document : documents) {
                // A document without an id gets the key "0". It can still be listed, but
                // openMenu() finds no id in it and opens nothing.
                const QString key = QString::number(document.id.value_or(0));
                m_documents.insert(key, document);
                keys.append(key);
            }
            // Comes after m_documents is filled, because the model's card function looks the keys
            // up there.
            m_model->setKeys(keys);
        });
    if (shown) {
        m_read->showState(m_body->content());
    }
}

void TrashScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    const DocumentRecord document =
        m_documents.value(index.data(CardListModel::KeyRole).toString());
    if (!document.id) {
        return;
    }
    // Copied out, so that the menu actions do not depend on m_documents, which a reload replaces.
    const qint64 id = *document.id;
    popupActions(this, QStringLiteral("trashMenu"),
                 {{QStringLiteral("Geri al"), QStringLiteral("restoreAction"),
                   [this, id] { settle(id, m_state.restoreFromTrash(id)); }},
                  {QStringLiteral("Kalıcı sil"), QStringLiteral("deleteForeverAction"),
                   [this, id] { deleteForever(id); }}},
                 globalPos);
}

QCoro::Task<> TrashScreen::deleteForever(qint64 id)
{
    const QPointer<QWidget> self(this);
    if (!confirmQuestion(this, QStringLiteral("Kalıcı silinsin mi?"),
                         QStringLiteral("Belge cihazdan tamamen silinecek, geri alınamaz."),
                         QStringLiteral("Kalıcı sil")) ||
        !isStillShown(self)) {
        co_return;
    }
    co_await settle(id, m_state.deleteDocument(id));
}

QCoro::Task<> TrashScreen::settle(qint64 id, QCoro::Task<> work)
{
    // Must be spelled like the key in reload(): id 42 is the card "42".
    m_model->setBusyKey(QString::number(id), true);
    // A failure says why; the trash is read again either way.
    co_await writeThenReload(this, std::move(work), [this] { return reload(); });
}
