#include "screens/servis/teknisyen_dagilim_screen.h"

#include <QListView>

#include "operations/service_report_operations.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/teknisyen_dagilim_delegate.h"
#include "screens/servis/teknisyen_dagilim_model.h"
#include "widgets/empty_state.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"

TeknisyenDagilimScreen::TeknisyenDagilimScreen(AppState& state, QWidget* parent)
    : ServisReportPage(QStringLiteral("Bugün Kim Nerede"), {16, 8, 16, 8},
                       QStringLiteral("dagilimError"), parent),
      m_state(state)
{
    setObjectName(QStringLiteral("teknisyenDagilimScreen"));
    QWidget* results = reportBody()->results();
    m_model = new TeknisyenDagilimModel(this);
    auto* list = new RecordListView(results);
    list->setObjectName(QStringLiteral("dagilimList"));
    list->setModel(m_model);
    list->setItemDelegate(new TeknisyenDagilimDelegate(list));
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QVariant id = index.data(TeknisyenDagilimModel::RequestIdRole);
        if (id.isValid()) {
            openRequest(id.toLongLong());
        }
    });
    auto* empty = new EmptyState(QStringLiteral("groups"), QStringLiteral("Henüz teknisyen yok"),
                                 QStringLiteral("Personel ekleyip Teknisyen olarak işaretleyin."),
                                 nullptr, results);
    empty->setObjectName(QStringLiteral("dagilimEmpty"));
    setResults(list, empty);
}

QCoro::Task<> TeknisyenDagilimScreen::load()
{
    return read(ServiceReportOperations::distribution(),
                [this](ServiceReportOperations::Distribution distribution) {
                    m_model->setDistribution(distribution.technicians, distribution.names,
                                             distribution.ozet);
                    return !m_model->isBlank();
                });
}

void TeknisyenDagilimScreen::openRequest(qint64 id)
{
    auto* page = new ServisTalebiDetailScreen(m_state, id);
    // Whatever happened there, the page reads again with the time of its return.
    connect(page, &QObject::destroyed, this, [this] { requestLoad(); });
    PageStack::pushOver(this, page);
}
