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

    auto* empty = new EmptyState(QStringLiteral("delete"), QStringLiteral("Çöp kutusu boş"),
                                 QStringLiteral("Sildiğin belgeler 30 gün burada bekler; buradan "
                                                "geri alabilir veya kalıcı silebilirsin."),
                                 nullptr, m_body);
    empty->setObjectName(QStringLiteral("trashEmpty"));
    m_model = new CardListModel(
        [this](const QString& key) -> CardListModel::Card {
            const DocumentRecord document = m_documents.value(key);
            return {QStringLiteral("delete"), document.shownTitle(),
                    QStringLiteral("%1 sayfa · %2").arg(document.pageCount).arg(document.docType)};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Spinner, this);
    CardListView* list = m_body->addCards(empty, m_model, QStringLiteral("trashList"));
    connect(list, &CardListView::trailingClicked, this, &TrashScreen::openMenu);

    QTimer::singleShot(0, this, [this] { reload(); });
}

QCoro::Task<> TrashScreen::reload()
{
    const QPointer<QWidget> self(this);
    m_loading = true;
    m_body->showLoading();
    // A failed read says why and shows the trash as empty.
    const std::optional<QList<DocumentRecord>> documents =
        co_await awaitValue(self, m_state.getTrash());
    if (!isStillShown(self)) {
        co_return;
    }
    m_documents.clear();
    QStringList keys;
    for (const DocumentRecord& document : documents.value_or(QList<DocumentRecord>())) {
        const QString key = QString::number(document.id.value_or(0));
        m_documents.insert(key, document);
        keys.append(key);
    }
    m_loading = false;
    m_body->showKeys(keys);
}

void TrashScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    const DocumentRecord document =
        m_documents.value(index.data(CardListModel::KeyRole).toString());
    if (!document.id) {
        return;
    }
    const qint64 id = *document.id;
    const QString filePath = document.filePath;
    popupActions(this, QStringLiteral("trashMenu"),
                 {{QStringLiteral("Geri al"), QStringLiteral("restoreAction"),
                   [this, id] { settle(id, m_state.restoreFromTrash(id)); }},
                  {QStringLiteral("Kalıcı sil"), QStringLiteral("deleteForeverAction"),
                   [this, id, filePath] { deleteForever(id, filePath); }}},
                 globalPos);
}

QCoro::Task<> TrashScreen::deleteForever(qint64 id, QString filePath)
{
    const QPointer<QWidget> self(this);
    if (!confirmQuestion(this, QStringLiteral("Kalıcı silinsin mi?"),
                         QStringLiteral("Belge cihazdan tamamen silinecek, geri alınamaz."),
                         QStringLiteral("Kalıcı sil")) ||
        !isStillShown(self)) {
        co_return;
    }
    co_await settle(id, m_state.deleteDocument(id, filePath));
}

QCoro::Task<> TrashScreen::settle(qint64 id, QCoro::Task<> work)
{
    m_model->setBusyKey(QString::number(id), true);
    // A failure says why; the trash is read again either way.
    co_await writeThenReload(this, std::move(work), [this] { return reload(); });
}
