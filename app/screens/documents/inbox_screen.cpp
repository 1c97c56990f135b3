#include "screens/documents/inbox_screen.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/documents/document_import.h"
#include "theme/app_theme.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/document_file_actions.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/segment_person_picker.h"
#include "widgets/snack_bar.h"
#include "widgets/state_page_read.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// The card's key is the document id; the list is read afresh from the state at each draw.
// `at` is where the key stood at the last redraw: a look there first, the whole list only when
// the state changed since (a scan per card drew slowly with thousands of documents waiting).
std::optional<DocumentRecord> documentOf(const AppState& state, const QString& key,
                                         const QHash<QString, int>& at)
{
    const QList<DocumentRecord>& documents = state.unassigned();
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    const int guess = at.value(key, -1);
    if (guess >= 0 && guess < documents.size() && documents.at(guess).id == id) {
        return documents.at(guess);
    }
    for (const DocumentRecord& document : documents) {
        if (document.id == id) {
            return document;
        }
    }
    return std::nullopt;
}

}  // namespace

InboxScreen::InboxScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Gelen Kutusu"), parent), m_state(state)
{
    setObjectName(QStringLiteral("inboxScreen"));
    m_stack = new CardListStack(this);
    auto* empty = new EmptyState(
        QStringLiteral("inbox"), QStringLiteral("Gelen kutusu boş"),
        QStringLiteral("Toplu gelen belgeleri \"Belge Aktar\" ile yükle. Sistem her sayfayı okuyup "
                       "kişilere göre ayırır; emin olamadıklarını onayına sunar."),
        nullptr, nullptr, QStringLiteral("inboxEmpty"));
    // Where the table says so (a client, whose documents are the office's) the inbox is only
    // looked at: giving a person or trashing here would write the office's ids into this
    // machine's database.
    const bool assigns = ClientOffers::offers(QStringLiteral("belgeler.ata"));
    const bool trashes = ClientOffers::offers(QStringLiteral("belgeler.cop"));
    m_model = new CardListModel(
        [this, assigns](const QString& key) {
            const auto document = documentOf(m_state, key, m_rowOf);
            if (!document) {
                return CardListModel::Card{};
            }
            return CardListModel::Card{
                QStringLiteral("help"),
                document->title.isEmpty() ? QStringLiteral("İsimsiz belge") : document->title,
                QStringLiteral("%1 sayfa · %2").arg(document->pageCount).arg(document->sourceFile),
                AppTheme::current().scheme.outline, assigns ? QStringLiteral("Ata") : QString()};
        },
        trashes ? CardListModel::Trailing::Delete : CardListModel::Trailing::None,
        CardListModel::BusyLook::Disabled, this);
    CardListView* list = m_stack->addCards(empty, m_model, QStringLiteral("inboxList"));
    // Room below the last card for the floating button.
    list->setInset(QMargins(16, 8, 16, FloatingActionButton::kHeight + 24));
    body()->addWidget(m_stack);

    m_import = DocumentImport::addButton(this, &m_state, QStringLiteral("inboxImport"));
    if (assigns) {
        connect(list, &CardListView::cardClicked, this,
                [this](const QModelIndex& index) { assign(index.row()); });
    }
    connect(list, &CardListView::trailingClicked, this,
            [this](const QModelIndex& index, const QPoint&) { moveToTrash(index.row()); });
    connect(&m_state, &AppState::changed, this, &InboxScreen::redraw);
    redraw();
}

void InboxScreen::redraw()
{
    // A failed read is no empty inbox: its reason shows with a way to read again.
    const std::optional<QString> unread = m_state.documentsUnreadReason();
    if (unread && !m_state.isLoading()) {
        m_model->setKeys({});
        m_rowOf.clear();
    }
    if (stateTakesPage(m_state, m_stack, unread, QStringLiteral("inboxError"))) {
        return;
    }
    QStringList keys;
    m_rowOf.clear();
    const QList<DocumentRecord>& documents = m_state.unassigned();
    for (int row = 0; row < documents.size(); ++row) {
        if (documents.at(row).id) {
            keys.append(QString::number(*documents.at(row).id));
            m_rowOf.insert(keys.last(), row);
        }
    }
    m_stack->showKeys(keys);
}

QCoro::Task<> InboxScreen::assign(int row)
{
    const auto document = documentOf(m_state, m_model->keys().value(row), m_rowOf);
    if (!document) {
        co_return;
    }
    // Persons that could not be read are read again first: an empty list would offer nobody
    // without saying why.
    const QPointer<QWidget> self(this);
    const std::optional<QString> unread =
        co_await readBeforeAsking(self, m_state.readUnreadPersons());
    if (!isStillShown(self)) {
        co_return;
    }
    if (unread) {
        SnackBar::show(this, *unread);
        co_return;
    }
    // The same person list under this screen's question. Leaving it without a person answers
    // nothing here: it already has none.
    auto* picker =
        new SegmentPersonPicker(m_state.employees(), this, QStringLiteral("Kime atansın?"));
    // Named before the wait: GCC 12 mishandles a capturing lambda made inside a co_await.
    const std::function<QCoro::Task<std::optional<QString>>(qint64)> write =
        [this, document = *document](qint64 person) {
            return m_state.assignDocument(document, person);
        };
    const std::optional<std::optional<QString>> learned =
        co_await writeFromDialog<std::optional<QString>, qint64>(
            this, picker, [picker] { return picker->chosen(); }, write);
    if (learned) {
        DocumentFileActions::tellLearned(this, *learned);
    }
}

QCoro::Task<> InboxScreen::moveToTrash(int row)
{
    const auto document = documentOf(m_state, m_model->keys().value(row), m_rowOf);
    if (!document) {
        co_return;
    }
    co_await DocumentFileActions::moveToTrash(this, m_state, *document->id);
}
