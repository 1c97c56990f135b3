#include "screens/personal_docs/timeline_screen.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "screens/documents/document_file_actions.h"
#include "screens/personal_docs/timeline_delegate.h"
#include "screens/personal_docs/timeline_model.h"
#include "utils/friendly_error.h"
#include "widgets/loading_stack.h"

TimelineScreen::TimelineScreen(AppState& state, Employee person, QWidget* parent)
    : ShellPage(person.fullName + QStringLiteral(" · Zaman Çizelgesi"), parent),
      m_state(state),
      m_person(std::move(person))
{
    setObjectName(QStringLiteral("timelineScreen"));
    m_stack = new LoadingStack(this);
    m_empty = new QLabel(QStringLiteral("Belge yok."), m_stack);
    m_empty->setObjectName(QStringLiteral("timelineEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_model = new TimelineModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("timelineList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setItemDelegate(
        new TimelineDelegate(QColor::fromRgba(quint32(m_person.color)), m_list));
    m_list->setModel(m_model);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_list);
    body()->addWidget(m_stack);

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            DocumentFileActions::open(this, m_model->documents().at(index.row()));
        }
    });
    QTimer::singleShot(0, this, [this] { load(); });
}

QCoro::Task<> TimelineScreen::load()
{
    if (!m_person.id) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    QList<DocumentRecord> documents;
    try {
        documents = co_await m_state.documentsFor(*m_person.id);
    } catch (...) {
        // The reason takes the spinner's place: an empty line would say there are no documents.
        if (self) {
            m_loading = false;
            m_stack->setFailure(friendlyError(std::current_exception()),
                                QStringLiteral("error_outline"), QStringLiteral("timelineError"),
                                QStringLiteral("Belgeler okunamadı"));
            m_stack->showState(false, m_list);
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_model->setDocuments(std::move(documents));
    m_loading = false;
    m_stack->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
}
