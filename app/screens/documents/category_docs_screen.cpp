/*
 * Lists one type's documents as cards and passes a tapped one on to the shared file actions. The
 * records live in m_documents, while the card model knows just their count and asks back through a
 * callback for the card at a key, which is the row number as text. Reading is asynchronous:
 * reload() shows the loading state, stores the records, then sets the count. Opening and sharing
 * look the row up again at the moment they run.
 */
#include "screens/documents/category_docs_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/document_operations.h"
#include "providers/app_state.h"
#include "theme/app_theme.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/document_file_actions.h"
#include "widgets/hint_label.h"
#include "widgets/list_read.h"
#include "widgets/popup_actions.h"

// The base class is initialised before the members, so it has taken the title from type before
// type is moved into m_type.
CategoryDocsScreen::CategoryDocsScreen(AppState& state, QString type, QWidget* parent)
    : ShellPage(type, parent), m_state(state), m_type(std::move(type))
{
    setObjectName(QStringLiteral("categoryDocsScreen"));
    m_stack = new CardListStack(this);
    m_empty = centredLabel(QStringLiteral("Bu türde belge yok."), QStringLiteral("categoryEmpty"),
                           m_stack);
    m_model = new CardListModel(
        [this](const QString& key) {
            // A key without a document gives an empty card, so a request that comes at the wrong
            // moment does no harm.
            const DocumentRecord* document = documentAt(key.toInt());
            if (!document) {
                return CardListModel::Card{};
            }
            // The employee may be unknown here. The card then falls back to the outline colour,
            // and the name lookup is given kUnnamedPerson as its substitute.
            const std::optional<Employee> person = m_state.employeeById(document->employeeId);
            return CardListModel::Card{
                QStringLiteral("picture_as_pdf"), document->shownTitle(),
                QStringLiteral("%1 · %2 sayfa")
                    .arg(m_state.personName(document->employeeId, AppState::kUnnamedPerson))
                    .arg(document->pageCount),
                person ? QColor::fromRgba(static_cast<QRgb>(person->color))
                       : AppTheme::current().scheme.outline};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Disabled, this);
    CardListView* list = m_stack->addCards(m_empty, m_model, QStringLiteral("categoryList"));
    body()->addWidget(m_stack, 1);
    // A failed read is no empty type: its reason shows with a way to read again.
    m_read =
        new ListRead(m_stack, QStringLiteral("error_outline"), QStringLiteral("categoryError"));
    m_read->setRetry([this] { reload(); });

    connect(list, &CardListView::cardClicked, this,
            [this](const QModelIndex& index) { open(index.row()); });
    connect(list, &CardListView::trailingClicked, this,
            [this](const QModelIndex& index, const QPoint& at) { openMenu(index.row(), at); });
    // Once the page is in place: the read of a page not shown yet is dropped.
    QTimer::singleShot(0, this, [this] { reload(); });
}

const DocumentRecord* CategoryDocsScreen::documentAt(int row) const
{
    // The pointer leads into m_documents and holds until the next reload() replaces the list, so
    // it is not to be kept.
    return row >= 0 && row < m_documents.size() ? &m_documents.at(row) : nullptr;
}

bool CategoryDocsScreen::isLoading() const
{
    return m_read->isLoading();
}

QCoro::Task<> CategoryDocsScreen::reload()
{
    m_stack->showLoading();
    // The callback receives the records when the read delivers them. The result tells whether this
    // page should still change what it shows; on false the stack is left as it is.
    const bool shown = co_await m_read->run<QList<DocumentRecord>>(
        this, DocumentOperations::documentsOfType(m_type), [this](QList<DocumentRecord> documents) {
            // The records go in before the count, because the model's callback reads m_documents
            // as soon as the views ask for cards.
            m_documents = std::move(documents);
            m_model->setCount(m_documents.size());
        });
    if (shown) {
        m_read->showState(m_stack->content());
    }
}

void CategoryDocsScreen::openMenu(int row, const QPoint& globalPos)
{
    // The actions capture the row and not the record, so the lookup happens when an entry is
    // picked, and a row that is gone by then does nothing.
    popupActions(
        this, QStringLiteral("documentMenu"),
        {{QStringLiteral("Aç"), QStringLiteral("openAction"), [this, row] { open(row); }},
         {QStringLiteral("Paylaş"), QStringLiteral("shareAction"), [this, row] { share(row); }}},
        globalPos);
}

QCoro::Task<QString> CategoryDocsScreen::open(int row)
{
    const DocumentRecord* document = documentAt(row);
    // A row out of range ends with the same empty path as a failed opening, so callers need one
    // check for both.
    if (!document) {
        co_return QString();
    }
    co_return co_await DocumentFileActions::open(this, *document);
}

QCoro::Task<QString> CategoryDocsScreen::share(int row)
{
    const DocumentRecord* document = documentAt(row);
    if (!document) {
        co_return QString();
    }
    co_return co_await DocumentFileActions::share(this, *document);
}
