#include "screens/dashboard/dashboard_screen.h"
#include "screens/documents/category_management_screen.h"
#include "widgets/spotlight_target.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/audit_operations.h"
#include "engine/compliance_engine.h"
#include "providers/app_state.h"
#include "screens/dashboard/compliance_donut.h"
#include "screens/dashboard/dashboard_card.h"
#include "screens/dashboard/dashboard_hero.h"
#include "screens/dashboard/dashboard_navigation.h"
#include "screens/dashboard/employee_compliance_card.h"
#include "screens/dashboard/expiry_tile.h"
#include "screens/dashboard/modules_grid.h"
#include "screens/dashboard/suggestion_card.h"
#include "screens/dashboard/today_briefing_card.h"
#include "services/sticky_note_requests.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/fade_in.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/progress_work.h"
#include "widgets/reason_page.h"
#include "widgets/snack_bar.h"
#include "widgets/scroll_page.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kGap = 12;

QLabel* sectionTitle(const QString& text, const QColor& color, const QString& name, QWidget* parent)
{
    QLabel* label = DashboardCard::heading(text, name, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setContentsMargins(0, 8, 0, 8);
    return label;
}

// A column of its own for a section's cards, which come in batches.
QVBoxLayout* sectionColumn(QVBoxLayout* column, QWidget* body)
{
    auto* holder = new QWidget(body);
    auto* cards = edgeColumn(holder, kGap);
    column->addWidget(holder);
    return cards;
}

}  // namespace

const QString DashboardScreen::kNoPersonsForReport = QStringLiteral("Rapor için önce kişi ekle.");

DashboardScreen::DashboardScreen(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("dashboardScreen"));
    const AppThemeData& theme = AppTheme::current();
    auto* layout = edgeColumn(this);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 8, 6);
    auto* title = namedLabel(QStringLiteral("dashboardTitle"), theme.appBarTitle(), this,
                             QStringLiteral("Genel Bakış"));
    bar->addWidget(title, 1);
    QToolButton* note =
        headToolButton(QStringLiteral("dashboardNoteButton"), QStringLiteral("sticky_note_2"),
                       QStringLiteral("Not Ekle"), this);
    connect(note, &QToolButton::clicked, this, [] { StickyNoteRequests::requestAdd(); });
    SpotlightTarget::mark(note, QStringLiteral("dashboard-note-add"));
    bar->addWidget(note);
    QToolButton* settings =
        headToolButton(QStringLiteral("dashboardSettingsButton"), QStringLiteral("settings"),
                       QStringLiteral("Ayarlar"), this);
    connect(settings, &QToolButton::clicked, this, [this] {
        DashboardNavigation::pushDestination(this, QStringLiteral("ayarlar"), m_state);
    });
    bar->addWidget(settings);
    layout->addLayout(bar);

    m_stack = new LoadingStack(this);
    m_scroll = ScrollPage::area(m_stack, QStringLiteral("dashboardBody"));
    m_stack->addWidget(m_scroll);
    // Long lists of documents and persons come in batches as the end nears.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_scroll->verticalScrollBar()->maximum() - kMoreCardsWithin) {
            appendPending(kMoreCards);
        }
    });
    // The reason and "Tekrar Dene": a failed read waits for no change elsewhere to be read again.
    const ReasonPage failure = reasonPage(
        m_stack, QStringLiteral("dashboardError"),
        m_stack->retryButton(QStringLiteral("dashboardErrorRetry"), [this] { rebuild(); }));
    m_errorPage = failure.page;
    m_error = failure.reason;
    m_stack->addWidget(m_errorPage);
    layout->addWidget(m_stack, 1);

    connect(&m_state, &AppState::changed, this, [this] { rebuild(); });
    rebuild();
}

QCoro::Task<> DashboardScreen::rebuild()
{
    const int generation = ++m_generation;
    QPointer<DashboardScreen> self(this);
    AppState& state = m_state;
    m_loading = true;
    // Both asked for at once, the archive first: the page's body waits for the archive alone,
    // and the briefing's counts are read next while the page is built.
    const qint64 now = Clock::nowMs();
    QCoro::Task<DashboardOperations::Overview> reading =
        DashboardOperations::overview(state, now, now + ComplianceEngine::kWarningMs);
    QCoro::Task<BriefingInputs> briefing = BriefingService::readInputs(state, now);
    DashboardOperations::Overview overview;
    try {
        overview = co_await std::move(reading);
    } catch (const std::exception& error) {
        if (self && generation == m_generation) {
            m_error->setText(friendlyError(error));
            m_stack->setCurrentWidget(m_errorPage);
            m_loading = false;
            announceIfComplete();
        }
        co_return;
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    QWidget* body = buildBody(overview, std::move(briefing));
    // Later, since a card of the old body may be the one that asked for this; pending loads of
    // its cards check that they still live.
    ScrollPage::replace(m_scroll, new FadeIn(body));
    m_stack->setCurrentWidget(m_scroll);
    // The cards begin in the next turn: this one has built and placed the page.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation) {
            appendInTurns(generation, kFirstCards);
        }
    });
}

void DashboardScreen::appendInTurns(int generation, int count)
{
    QElapsedTimer turn;
    turn.start();
    int built = 0;
    while (built < count && !m_pending.isEmpty() &&
           (built == 0 || turn.elapsed() < kTurnBudgetMs)) {
        appendPending(1);
        ++built;
    }
    if (built < count && !m_pending.isEmpty()) {
        QTimer::singleShot(0, this, [this, generation, left = count - built] {
            if (generation == m_generation) {
                appendInTurns(generation, left);
            }
        });
        return;
    }
    m_loading = false;
    // Shown while its cards were still coming: the show could not rebuild it for the layout
    // it was placed in then.
    if (isVisible() && (m_grid == nullptr) != hidesModules()) {
        rebuild();
        return;
    }
    announceIfComplete();
}

bool DashboardScreen::isComplete() const
{
    return !m_loading &&
           (m_stack->currentWidget() == m_errorPage || !m_briefing || !m_briefing->isLoading());
}

void DashboardScreen::announceIfComplete()
{
    if (isComplete() && m_announced != m_generation) {
        m_announced = m_generation;
        emit completed();
    }
}

void DashboardScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout that holds the page is known only once it is placed.
    if (!m_loading && (m_grid == nullptr) != hidesModules()) {
        rebuild();
    }
}

QCoro::Task<> DashboardScreen::report()
{
    if (m_state.hasNoEmployees()) {
        // Persons that could not be read are not asked to be added.
        SnackBar::show(this, m_state.personsUnread().value_or(kNoPersonsForReport));
        co_return;
    }
    const std::optional<QString> path = co_await awaitWithProgress(
        this, QStringLiteral("Rapor hazırlanıyor..."), QStringLiteral("Rapor hatası: "),
        AuditOperations::saveReport(m_state.employees(), QStringLiteral("Belge_Raporu")));
    if (path) {
        PdfReadySheet::showFor(this, QStringLiteral("Rapor hazır"), *path,
                               QStringLiteral("Belge Raporu"));
    }
}

bool DashboardScreen::hidesModules() const
{
    if (m_hideModules) {
        return *m_hideModules;
    }
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName() == QStringLiteral("narrowTabs")) {
            return false;
        }
    }
    return true;
}

QWidget* DashboardScreen::personsFailure(QWidget* body)
{
    // The counts below would read a firm without persons: the reason stands over them, and
    // "Tekrar Dene" reads the persons again, which rebuilds this page.
    auto* row = new QWidget(body);
    row->setObjectName(QStringLiteral("dashboardPersonsError"));
    auto* layout = edgeRow(row, 8);
    QLabel* reason =
        wrappedLabel(*m_state.personsUnread(), row, QStringLiteral("dashboardPersonsErrorText"));
    GroundCard::ink(reason, AppTheme::current().scheme.error);
    layout->addWidget(reason, 1);
    QPushButton* retry =
        namedButton(QStringLiteral("dashboardPersonsRetry"), row, QStringLiteral("Tekrar Dene"));
    connect(retry, &QPushButton::clicked, this, [this] { m_state.load(); });
    layout->addWidget(retry, 0, Qt::AlignVCenter);
    return row;
}

QWidget* DashboardScreen::buildBody(const DashboardOperations::Overview& overview,
                                    QCoro::Task<BriefingInputs> briefing)
{
    const QList<DueDocument>& expired = overview.expired;
    const QList<DueDocument>& expiring = overview.expiring;
    const bool tracking = overview.tracking;
    const QList<ComplianceRow>& rows = overview.rows;
    const int missing = overview.missing;

    m_pending.clear();
    auto* body = new QWidget;
    auto* column = paddedColumn(body, {16, 8, 16, 16}, kGap);
    if (m_state.personsUnreadReason()) {
        column->addWidget(personsFailure(body));
    }
    column->addWidget(new DashboardHero(int(m_state.employees().size()), overview.documentCount,
                                        int(m_state.typeCounts().size()), body));
    // The missing count always: the facts are gone, and the briefing's rule looks at it only
    // while a type is tracked.
    m_briefing = new TodayBriefingCard(
        m_state, body, TodayBriefingCard::Given{std::move(briefing), overview.dueCounts, missing});
    column->addWidget(m_briefing);
    connect(m_briefing, &TodayBriefingCard::loaded, this, &DashboardScreen::announceIfComplete);
    m_suggestion = new SuggestionCard(m_state, body);
    column->addWidget(m_suggestion);
    m_grid = nullptr;
    if (!hidesModules()) {
        m_grid = new ModulesGrid(
            m_state, [this] { report(); }, body);
        column->addWidget(m_grid);
    }

    if (!expired.isEmpty() || !expiring.isEmpty()) {
        column->addWidget(sectionTitle(QStringLiteral("Süre Takibi"), Shade::deepOrange500,
                                       QStringLiteral("expirySectionTitle"), body));
        QVBoxLayout* tiles = sectionColumn(column, body);
        // The lists are shared, not copied: a big firm has thousands of due documents.
        for (const auto& [documents, isExpired] :
             {std::pair(expired, true), std::pair(expiring, false)}) {
            m_pending.append(
                {tiles, int(documents.size()), 0, [this, documents, isExpired](int i) {
                     const DueDocument& document = documents.at(i);
                     return new ExpiryTile(
                         document, isExpired,
                         m_state.personName(document.employeeId, AppState::kUnnamedPerson));
                 }});
        }
    }
    if (tracking) {
        if (!ComplianceDonut::segments(rows).isEmpty()) {
            column->addWidget(new ComplianceDonut(rows, body));
        }
        column->addWidget(sectionTitle(QStringLiteral("Kişi Bazlı Takip (%1 eksik)").arg(missing),
                                       QColor(0xF4, 0x43, 0x36),
                                       QStringLiteral("complianceSectionTitle"), body));
        QVBoxLayout* cards = sectionColumn(column, body);
        m_pending.append({cards, int(rows.size()), 0,
                          [rows](int i) { return new EmployeeComplianceCard(rows.at(i)); }});
    } else if (expired.isEmpty() && expiring.isEmpty()) {
        auto* choose = namedButton(
            QStringLiteral("chooseTypesButton"), nullptr, QStringLiteral("Belge Türlerini Seç"),
            MaterialIcons::icon(QStringLiteral("tune"), palette().text().color(), 20));
        connect(choose, &QPushButton::clicked, this,
                [this] { PageStack::pushNew<CategoryManagementScreen>(this); });
        auto* hint = new EmptyState(
            QStringLiteral("fact_check"), QStringLiteral("Belge takibi henüz kurulmadı"),
            QStringLiteral("İSG belgesi gibi zorunlu evrakların süresi dolunca burada "
                           "kendiliğinden uyarır. Başlamak için hangi belge türlerinin takip "
                           "edileceğini seç."),
            choose, body, QStringLiteral("dashboardEmptyHint"));
        column->addWidget(hint);
    }
    column->addStretch();
    return body;
}

int DashboardScreen::pendingCards() const
{
    int left = 0;
    for (const PendingSection& section : m_pending) {
        left += section.count - section.next;
    }
    return left;
}

void DashboardScreen::appendPending(int count)
{
    for (int i = 0; i < count && !m_pending.isEmpty(); ++i) {
        PendingSection& section = m_pending.first();
        if (section.next >= section.count) {
            m_pending.removeFirst();
            --i;
            continue;
        }
        QWidget* card = section.make(section.next++);
        // Polished here, inside the turn's budget: left to the polish request, a batch of
        // cards was styled in one unmeasured turn after the batch.
        card->ensurePolished();
        section.column->addWidget(card);
    }
    while (!m_pending.isEmpty() && m_pending.first().next >= m_pending.first().count) {
        m_pending.removeFirst();
    }
    // The scroll area sizes its page by the page's hint: tell it the hint grew.
    if (QWidget* page = m_scroll->widget()) {
        page->updateGeometry();
    }
}
