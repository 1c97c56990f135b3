/*
 * Shows overdue debts as a table with fixed amount columns and a name column that takes the rest,
 * and opens a person's account from a clicked row. The frame runs load(), whose rows go to
 * showRows, which fills the model, fits the columns and chooses between table and empty state. An
 * event filter fits the columns again whenever the viewport changes its width or height.
 */
#include "screens/cari/cari_yaslandirma_screen.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/cari_operations.h"
#include "providers/app_state.h"
#include "screens/cari/cari_aging_model.h"
#include "screens/cari/cari_screen.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/report_frame.h"

namespace {

constexpr int kAmountColumnWidth = 118;
constexpr int kNameColumnMinimum = 160;
constexpr int kAgingRowHeight = 40;

}  // namespace

CariYaslandirmaScreen::CariYaslandirmaScreen(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("cariYaslandirmaScreen"));
    auto* layout = edgeColumn(this);
    auto* bar = new PageTitleBar(QStringLiteral("Yaşlandırma Raporu"), this);
    // Every failed read takes the table's place, as the first one does.
    m_body = new ReportFrame(
        {.name = QStringLiteral("aging"), .later = ListRead::Later::failurePage}, this);
    bar->addEnd(m_body->refreshButton());
    layout->addWidget(bar);
    auto* page = new QVBoxLayout;
    page->setContentsMargins(16, 0, 16, 16);
    page->addWidget(moduleSubtitleBar(
        QStringLiteral("Vadesi geçmiş borçların ne kadar süredir geciktiği"), this));

    auto* empty =
        new EmptyState(QStringLiteral("check_circle"), QStringLiteral("Gecikmiş borç yok"),
                       QStringLiteral("Vadesi geçmiş hiçbir cari hareket bulunamadı."), nullptr,
                       m_body, QStringLiteral("agingEmpty"));

    m_model = new CariAgingModel(this);
    m_table = new QTableView(m_body);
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
    // The narrowest row is 160 + 5 * 118 = 750, which covers the promised 640. The five amount
    // columns are counted by hand here, while fitColumns uses ColumnCount, so a column added to
    // the model needs this line changed too.
    static_assert(kNameColumnMinimum + 5 * kAmountColumnWidth >= kMinimumTableWidth);
    // Watches the viewport and not the table, because a vertical scroll bar takes its room from
    // the viewport and the columns must share what is left.
    m_table->viewport()->installEventFilter(this);
    connect(m_table, &QTableView::clicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    m_body->setContent(m_table, empty, {});
    page->addWidget(m_body, 1);
    layout->addLayout(page, 1);
    // Connected before the start below, so the end of the first read is passed on however soon it
    // comes.
    connect(m_body, &ReportFrame::loaded, this, &CariYaslandirmaScreen::loaded);
    m_body->start([this] { return load(); });
}

QCoro::Task<> CariYaslandirmaScreen::load()
{
    co_await m_body->read<QList<CariAging>>(
        [] { return CariOperations::aging(); },
        [this](QList<CariAging> rows) { showRows(std::move(rows)); });
}

bool CariYaslandirmaScreen::isLoading() const
{
    return m_body->isLoading();
}

void CariYaslandirmaScreen::showRows(QList<CariAging> rows)
{
    // The rows are moved into the model, so the check for an empty report has to ask the model and
    // not the parameter.
    m_model->setRows(std::move(rows));
    fitColumns();
    m_body->showFigures(!m_model->rows().isEmpty());
}

bool CariYaslandirmaScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
    }
    // The resize is only observed: the event goes on to the base, so the viewport still handles
    // it.
    return QWidget::eventFilter(watched, event);
}

// With five amount columns of 118, a viewport of 1000 leaves 1000 - 590 = 410 for the name. At 700
// only 110 would be left, so the name is held at 160 and the row is 50 wider than the view.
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
    // The report row is used only for its id; the account page needs the whole person, which is
    // looked up in the app state at the moment of the click.
    const std::optional<Employee> person = m_state.employeeById(aging->employeeId);
    if (!person) {
        return;
    }
    PageStack::pushOver(this, new CariScreen(*person, &m_state));
}
