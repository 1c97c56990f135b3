/*
 * Shows one person's time line: the constructor builds the list, its model and the empty label,
 * and load() fills them later. The read runs through m_body->read(), whose retry calls load()
 * again. A successful read goes into the model first, and the model's row count then decides
 * between the list and the empty label.
 */
#include "screens/personal_docs/timeline_screen.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "screens/personal_docs/timeline_delegate.h"
#include "screens/personal_docs/timeline_model.h"
#include "widgets/document_file_actions.h"
#include "widgets/hint_label.h"
#include "widgets/list_page_body.h"
#include "widgets/record_list_view.h"

// The title reads person.fullName before person is moved into m_person, because the base class is
// initialised ahead of the members.
TimelineScreen::TimelineScreen(AppState& state, Employee person, QWidget* parent)
    : ShellPage(person.fullName + QStringLiteral(" · Zaman Çizelgesi"), parent),
      m_state(state),
      m_person(std::move(person))
{
    setObjectName(QStringLiteral("timelineScreen"));
    // A failure's reason takes the spinner's place: an empty line would say there are no
    // documents.
    m_body = new ListPageBody(this, {},
                              {QStringLiteral("timelineError"), QStringLiteral("error_outline"),
                               ListRead::Wording::sentence, QStringLiteral("Belgeler okunamadı")});
    m_empty = centredLabel(QStringLiteral("Belge yok."), QStringLiteral("timelineEmpty"),
                           m_body->results());
    m_model = new TimelineModel(this);
    m_list = new RecordListView(m_body->results());
    m_list->setObjectName(QStringLiteral("timelineList"));
    m_list->setUniformItemSizes(true);
    // The view does not take ownership of a delegate, so the list is given as its parent to delete
    // it.
    m_list->setItemDelegate(
        new TimelineDelegate(QColor::fromRgba(quint32(m_person.color)), m_list));
    m_list->setModel(m_model);
    m_body->setResults(m_list, m_empty);
    m_body->read()->setRetry([this] { load(); });
    body()->addWidget(m_body);

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            DocumentFileActions::open(this, m_model->at(index.row()));
        }
    });
    // The zero timer starts the read from the event loop, after the constructor has returned.
    QTimer::singleShot(0, this, [this] { load(); });
}

bool TimelineScreen::isLoading() const
{
    return m_body->isLoading();
}

QCoro::Task<> TimelineScreen::load()
{
    if (!m_person.id) {
        co_return;
    }
    // The screen can be closed while the read is awaited. The pointer becomes null then, and the
    // members are touched again below only if run reports true.
    const QPointer<QWidget> self(this);
    const bool shown = co_await m_body->read()->run<QList<DocumentRecord>>(
        self, m_state.documentsFor(*m_person.id),
        [this](QList<DocumentRecord> documents) { m_model->setDocuments(std::move(documents)); });
    if (shown) {
        m_body->showResults(m_model->rowCount() > 0);
    }
}
