#include "screens/servis/teknisyen_dagilim_screen.h"

#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/service_report_operations.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/teknisyen_dagilim_delegate.h"
#include "screens/servis/teknisyen_dagilim_model.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/still_shown.h"

TeknisyenDagilimScreen::TeknisyenDagilimScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Bugün Kim Nerede"), parent), m_state(state)
{
    setObjectName(QStringLiteral("teknisyenDagilimScreen"));
    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);

    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 8);
    m_results = new QStackedWidget(m_content);
    column->addWidget(m_results);
    m_model = new TeknisyenDagilimModel(this);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("dagilimList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TeknisyenDagilimDelegate(m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QVariant id = index.data(TeknisyenDagilimModel::RequestIdRole);
        if (id.isValid()) {
            openRequest(id.toLongLong());
        }
    });
    m_results->addWidget(m_list);
    m_empty = new EmptyState(QStringLiteral("groups"), QStringLiteral("Henüz teknisyen yok"),
                             QStringLiteral("Personel ekleyip Teknisyen olarak işaretleyin."),
                             nullptr, m_results);
    m_empty->setObjectName(QStringLiteral("dagilimEmpty"));
    m_results->addWidget(m_empty);
    m_body->addWidget(m_content);
    m_body->showState(true, m_content);

    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                for (const QString& table : ServiceReportOperations::sourceTables()) {
                    if (tables.contains(table)) {
                        requestLoad();
                        return;
                    }
                }
            });
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

void TeknisyenDagilimScreen::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> TeknisyenDagilimScreen::load()
{
    const QPointer<QWidget> self(this);
    ServiceReportOperations::Distribution distribution;
    std::exception_ptr failure;
    try {
        distribution = co_await ServiceReportOperations::distribution();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        // The reason replaces the spinner; a later change reads again.
        m_body->setFailure(friendlyError(failure), QStringLiteral("error_outline"),
                           QStringLiteral("dagilimError"));
    } else {
        m_body->clearFailure();
        m_model->setDistribution(distribution.technicians, distribution.names, distribution.ozet);
        m_results->setCurrentWidget(m_model->isBlank() ? m_empty : static_cast<QWidget*>(m_list));
    }
    m_body->showState(false, m_content);
    emit loaded();
}

void TeknisyenDagilimScreen::openRequest(qint64 id)
{
    auto* page = new ServisTalebiDetailScreen(m_state, id);
    // Whatever happened there, the page reads again with the time of its return.
    connect(page, &QObject::destroyed, this, [this] { requestLoad(); });
    PageStack::pushOver(this, page);
}
