/*
 * Builds a report page of technicians and their requests and keeps it current. The report frame
 * drives the reading: it gets load() as the read to run, load() hands the distribution to the
 * model, and the list draws the model through its delegate. A click goes the other way, from a
 * row's request id to a detail page, whose closing queues another load().
 */
#include "screens/servis/teknisyen_dagilim_screen.h"

#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/service_report_operations.h"
#include "screens/servis/servis_report_page.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/teknisyen_dagilim_delegate.h"
#include "screens/servis/teknisyen_dagilim_model.h"
#include "widgets/empty_state.h"
#include "widgets/push_then_reload.h"
#include "widgets/record_list_view.h"
#include "widgets/report_frame.h"

TeknisyenDagilimScreen::TeknisyenDagilimScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Bugün Kim Nerede"), parent),
      m_state(state),
      m_frame(servisReportFrame(this, QStringLiteral("dagilim")))
{
    setObjectName(QStringLiteral("teknisyenDagilimScreen"));
    body()->addWidget(m_frame, 1);
    m_model = new TeknisyenDagilimModel(this);
    auto* list = new RecordListView(m_frame);
    list->setObjectName(QStringLiteral("dagilimList"));
    list->setModel(m_model);
    list->setItemDelegate(new TeknisyenDagilimDelegate(list));
    // A row without a valid id opens nothing. The check has to come before toLongLong(), which
    // would turn an invalid value into 0 and open a page for request 0.
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QVariant id = index.data(TeknisyenDagilimModel::RequestIdRole);
        if (id.isValid()) {
            openRequest(id.toLongLong());
        }
    });
    auto* empty = new EmptyState(QStringLiteral("groups"), QStringLiteral("Henüz teknisyen yok"),
                                 QStringLiteral("Personel ekleyip Teknisyen olarak işaretleyin."),
                                 nullptr, m_frame, QStringLiteral("dagilimEmpty"));
    m_frame->setContent(list, empty, {16, 8, 16, 8});
    connect(m_frame, &ReportFrame::loaded, this, &TeknisyenDagilimScreen::loaded);
    // Started last, so that the content and the loaded connection are in place before a read can
    // finish.
    m_frame->start([this] { return load(); });
}

bool TeknisyenDagilimScreen::isLoading() const
{
    return m_frame->isLoading();
}

QCoro::Task<> TeknisyenDagilimScreen::load()
{
    co_await m_frame->read<ServiceReportOperations::Distribution>(
        [] { return ServiceReportOperations::distribution(); },
        [this](ServiceReportOperations::Distribution distribution) {
            // The model is filled first, because isBlank() on the next step has to judge the new
            // rows.
            m_model->setDistribution(distribution.technicians, distribution.names,
                                     distribution.ozet);
            m_frame->showFigures(!m_model->isBlank());
        });
}

// The zero timer starts the read in a later pass of the event loop, and with the screen as its
// context the call is dropped if the screen is destroyed first.
void TeknisyenDagilimScreen::openRequest(qint64 id)
{
    // Whatever happened there, the page reads again with the time of its return.
    pushThenReload(this, new ServisTalebiDetailScreen(m_state, id),
                   [this] { QTimer::singleShot(0, this, [this] { load(); }); });
}
