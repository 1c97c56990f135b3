#include "screens/documents/category_docs_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>

#include <algorithm>
#include <exception>

#include "operations/document_operations.h"
#include "providers/app_state.h"
#include "screens/documents/document_file_actions.h"
#include "theme/app_theme.h"
#include "utils/friendly_error.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/hint_label.h"
#include "widgets/popup_actions.h"

CategoryDocsScreen::CategoryDocsScreen(AppState& state, QString type, QWidget* parent)
    : ShellPage(type, parent), m_state(state), m_type(std::move(type))
{
    setObjectName(QStringLiteral("categoryDocsScreen"));
    m_stack = new CardListStack(this);
    m_empty = centredLabel(QStringLiteral("Bu türde belge yok."), QStringLiteral("categoryEmpty"),
                           m_stack);
    m_model = new CardListModel(
        [this](const QString& key) {
            const DocumentRecord* document = documentAt(key.toInt());
            if (!document) {
                return CardListModel::Card{};
            }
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

    connect(list, &CardListView::cardClicked, this,
            [this](const QModelIndex& index) { open(index.row()); });
    connect(list, &CardListView::trailingClicked, this,
            [this](const QModelIndex& index, const QPoint& at) { openMenu(index.row(), at); });
    reload();
}

const DocumentRecord* CategoryDocsScreen::documentAt(int row) const
{
    return row >= 0 && row < m_documents.size() ? &m_documents.at(row) : nullptr;
}

QCoro::Task<> CategoryDocsScreen::reload()
{
    const QPointer<CategoryDocsScreen> self(this);
    m_loading = true;
    m_stack->showLoading();
    QList<DocumentRecord> documents;
    std::exception_ptr failure;
    try {
        documents = co_await DocumentOperations::documentsOfType(m_type);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    m_documents = documents;
    m_model->setCount(m_documents.size());
    m_loading = false;
    // A failed read is no empty type: its reason shows with a way to read again.
    if (failure) {
        m_stack->setFailure(
            friendlyError(failure), QStringLiteral("error_outline"),
            QStringLiteral("categoryError"), QStringLiteral("Erişilemedi"),
            m_stack->retryButton(QStringLiteral("categoryErrorRetry"), [this] { reload(); }));
    } else {
        m_stack->clearFailure();
    }
    m_stack->showState(false, m_stack->content());
}

void CategoryDocsScreen::openMenu(int row, const QPoint& globalPos)
{
    popupActions(
        this, QStringLiteral("documentMenu"),
        {{QStringLiteral("Aç"), QStringLiteral("openAction"), [this, row] { open(row); }},
         {QStringLiteral("Paylaş"), QStringLiteral("shareAction"), [this, row] { share(row); }}},
        globalPos);
}

QCoro::Task<QString> CategoryDocsScreen::open(int row)
{
    const DocumentRecord* document = documentAt(row);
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
