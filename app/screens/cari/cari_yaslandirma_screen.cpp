#include "screens/cari/cari_yaslandirma_screen.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/cari_operations.h"
#include "providers/app_state.h"
#include "screens/cari/cari_aging_model.h"
#include "screens/cari/cari_screen.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kAmountColumnWidth = 118;
constexpr int kNameColumnMinimum = 160;
constexpr int kAgingRowHeight = 40;

}  // namespace

CariYaslandirmaScreen::CariYaslandirmaScreen(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("cariYaslandirmaScreen"));
    const auto& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new PageTitleBar(QStringLiteral("Yaşlandırma Raporu"), this);
    m_refresh = new QToolButton(bar);
    m_refresh->setObjectName(QStringLiteral("agingRefresh"));
    m_refresh->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), theme.scheme.onSurface));
    m_refresh->setToolTip(QStringLiteral("Yenile"));
    m_refresh->setAccessibleName(QStringLiteral("Yenile"));
    m_refresh->setAutoRaise(true);
    m_refresh->setEnabled(false);
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });
    static_cast<QBoxLayout*>(bar->layout())->addWidget(m_refresh);
    layout->addWidget(bar);
    auto* page = new QVBoxLayout;
    page->setContentsMargins(16, 0, 16, 16);
    page->addWidget(moduleSubtitleBar(
        QStringLiteral("Vadesi geçmiş borçların ne kadar süredir geciktiği"), this));

    m_body = new LoadingStack(this);
    m_results = new QStackedWidget(m_body);
    m_empty = new EmptyState(QStringLiteral("check_circle"), QStringLiteral("Gecikmiş borç yok"),
                             QStringLiteral("Vadesi geçmiş hiçbir cari hareket bulunamadı."),
                             nullptr, m_results);
    m_empty->setObjectName(QStringLiteral("agingEmpty"));
    m_results->addWidget(m_empty);

    m_model = new CariAgingModel(this);
    m_table = new QTableView(m_results);
    m_table->setObjectName(QStringLiteral("agingTable"));
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kAgingRowHeight);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // The amounts keep their width; the name takes what is left, down to its minimum, below
    // which the table scrolls sideways.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(kAmountColumnWidth);
    static_assert(kNameColumnMinimum + 5 * kAmountColumnWidth >= kMinimumTableWidth);
    m_table->viewport()->installEventFilter(this);
    connect(m_table, &QTableView::clicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    m_results->addWidget(m_table);
    m_body->addWidget(m_results);
    page->addWidget(m_body, 1);
    layout->addLayout(page, 1);
    refresh();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    QTimer::singleShot(0, this, [this] { load(); });
}

QCoro::Task<> CariYaslandirmaScreen::load()
{
    if (m_reading) {
        co_return;
    }
    m_reading = true;
    m_refresh->setEnabled(false);
    const QPointer<QWidget> self(this);
    QList<CariAging> rows;
    std::exception_ptr failure;
    try {
        rows = co_await CariOperations::aging();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_reading = false;
    m_loading = false;
    if (failure) {
        m_error = friendlyError(failure);
        m_body->setFailure(m_error, QStringLiteral("error_outline"), QStringLiteral("agingError"));
    } else {
        m_error.clear();
        m_body->clearFailure();
        m_model->setRows(std::move(rows));
        fitColumns();
    }
    refresh();
    emit loaded();
}

void CariYaslandirmaScreen::refresh()
{
    m_refresh->setEnabled(!m_loading && !m_reading);
    m_body->showState(m_loading, m_results);
    if (m_loading || m_body->hasFailed()) {
        return;
    }
    m_results->setCurrentWidget(m_model->rows().isEmpty() ? m_empty
                                                          : static_cast<QWidget*>(m_table));
}

bool CariYaslandirmaScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
    }
    return QWidget::eventFilter(watched, event);
}

void CariYaslandirmaScreen::fitColumns()
{
    const int rest =
        m_table->viewport()->width() - (CariAgingModel::ColumnCount - 1) * kAmountColumnWidth;
    m_table->horizontalHeader()->resizeSection(CariAgingModel::Name,
                                               std::max(kNameColumnMinimum, rest));
}

void CariYaslandirmaScreen::openRow(int row)
{
    const CariAging* aging = m_model->agingAt(row);
    if (!aging) {
        return;
    }
    const std::optional<Employee> person = m_state.employeeById(aging->employeeId);
    if (!person) {
        return;
    }
    PageStack::pushOver(this, new CariScreen(*person, &m_state));
}
