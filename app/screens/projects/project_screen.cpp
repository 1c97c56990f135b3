/*
 * Shows one project as a scrolling page and keeps it up to date. The constructor lays out the
 * title bar and scroll area, reads once which sections this client offers, and queues load().
 * load() fetches the page data, stores it in m_data and calls rebuild(), which draws a new page
 * from m_project, m_data and the application state; the builders fetch nothing themselves. An edit
 * comes back through reloadProject(), which refreshes m_project first and then runs load(). The
 * coroutines check that the page still exists after a wait and before they touch a member again.
 */
#include "screens/cari/cari_screen.h"
#include "screens/projects/project_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "engine/project_page_rules.h"
#include "operations/client_offers.h"
#include "operations/project_operations.h"
#include "providers/app_state.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_rows_view.h"
#include "screens/projects/project_status_style.h"
#include "screens/sites/site_report_card_delegate.h"
#include "services/local_session_service.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/delete_then_close.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/still_shown.h"
#include "widgets/tap_row.h"
#include "widgets/text_colour.h"
#include "widgets/variant_button.h"
#include "widgets/scroll_page.h"
#include "widgets/write_feedback.h"

namespace {

// The page's cards and headings are drawn like its money cards.
using ProjectPageParts::card;
using ProjectPageParts::cardColumn;
using ProjectPageParts::heading;
using ProjectPageParts::iconRow;
using ProjectPageParts::quantityText;
using ProjectPageParts::section;
using ProjectPageParts::tapRow;
using ProjectPageParts::text;

// `far` leaves the switch and shares the final return, so a value outside the three enumerators
// also yields green and no path ends without a colour.
QColor toneColor(ProjectPageRules::CountdownTone tone)
{
    switch (tone) {
    case ProjectPageRules::CountdownTone::overdue:
        return Shade::red800;
    case ProjectPageRules::CountdownTone::near:
        return Shade::orange800;
    case ProjectPageRules::CountdownTone::far:
        break;
    }
    return Shade::green800;
}

// Draws a rounded label in one colour used twice: at full strength for the text and thinned by
// withAlpha for the background.
QLabel* chip(const QString& text, const QColor& color, const char* name, QWidget* parent)
{
    auto* label = namedLabel(QLatin1String(name), parent, text);
    const QColor pale = withAlpha(color, 0.14);
    // HexArgb is needed for the background: plain QColor::name() writes only #rrggbb and would
    // drop the alpha, giving text and background the same solid colour.
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 4px 10px; "
                       "font-weight: bold; }")
            .arg(color.name(), pale.name(QColor::HexArgb)));
    return label;
}

// A bold value over a small grey label.
QWidget* figure(const QString& value, const QString& label, const QColor& color, const char* name,
                QWidget* parent)
{
    // Both labels belong to the box, and the box is returned unplaced: the caller has to add it to
    // a layout.
    const auto [box, column] = section(parent);
    QLabel* amount = centredLabel(value, QLatin1String(name), box);
    amount->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    QLabel* caption = centredLabel(label, QString(), box);
    setTextColour(caption, AppTheme::current().scheme.onSurfaceVariant, 11);
    column->addWidget(amount);
    column->addWidget(caption);
    return box;
}

}  // namespace

// The offer flags are taken once, so an open page keeps its set of sections for its whole life.
// `project` has been moved from when the body runs, which is why the body reads m_project.
ProjectScreen::ProjectScreen(AppState& state, Project project, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_project(std::move(project)),
      m_writable(ClientOffers::writable(QStringLiteral("proje"))),
      m_ownSections(ClientOffers::offers(QStringLiteral("proje.yerelBolumler"))),
      m_budgetCards(ClientOffers::offers(QStringLiteral("proje.butce"))),
      m_invoiceCards(ClientOffers::offers(QStringLiteral("proje.faturalar"))),
      m_reminderCard(ClientOffers::offers(QStringLiteral("proje.hatirlatma"))),
      m_hakedisSection(ClientOffers::offers(QStringLiteral("proje.hakedis"))),
      m_pozListesi(ClientOffers::offers(QStringLiteral("proje.pozListesi"))),
      m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("projectScreen"));
    auto* layout = edgeColumn(this);
    auto* bar = new PageTitleBar(m_project.name, this);
    // Found by object name inside the bar and kept because reloadProject() writes a changed
    // project name through it; the name here has to match the one the bar gives its label.
    m_title = bar->findChild<QLabel*>(QStringLiteral("screenTitle"));
    // On a client the page would write this machine's database under the office's id.
    if (m_writable) {
        // Both handlers drop the task they get back. A QCoro task starts at once and runs on
        // without its Task object, so the action still completes.
        bar->layout()->addWidget(menuButton(
            bar, QStringLiteral("projectMenuButton"), QStringLiteral("projectMenu"),
            {{QStringLiteral("Düzenle"), QStringLiteral("edit"), [this] { edit(); }},
             {QStringLiteral("Sil"), QStringLiteral("delete"), [this] { confirmDelete(); }}}));
    }
    layout->addWidget(bar);

    // The scroll area joins the stack here, still without a page; rebuild() fills it and makes it
    // the current widget.
    m_body = new LoadingStack(this);
    m_scroll = ScrollPage::area(m_body, QStringLiteral("projectPageScroll"));
    m_body->addWidget(m_scroll);
    layout->addWidget(m_body, 1);

    // The connections themselves are the switch: where templates are not offered, the two signals
    // stay unanswered.
    if (ClientOffers::offers(QStringLiteral("proje.sablonlar"))) {
        connect(this, &ProjectScreen::applyTemplateRequested, this, [this] { uygulaSablon(); });
        connect(this, &ProjectScreen::saveTemplateRequested, this,
                [this] { sablonOlarakKaydet(); });
    }
    // Another profile may be allowed to see other sections, so the page is redrawn from the held
    // values without a new read. During the first read nothing is drawn, because load() ends in
    // rebuild() and asks for the profile of that moment.
    connect(&LocalSessionService::instance(), &LocalSessionService::changed, this, [this] {
        if (!m_loading) {
            rebuild();
        }
    });
    // Once the page is in place: a result for a page not yet shown would be dropped.
    QTimer::singleShot(0, this, [this] { load(); });
}

// Asked anew at every drawing and not kept in a member, since the answer depends on who is signed
// in as well as on the project.
bool ProjectScreen::showsMoney() const
{
    return ProjectPageRules::showsMoneySections(LocalSessionService::instance().current(),
                                                m_project);
}

// Reads the sections and redraws. It is used for the first read, for the retry button and after
// writes, so it has to cope with a page that already holds values as well as with an empty one.
QCoro::Task<> ProjectScreen::load()
{
    // The page can be closed during the read. After the wait `this` may be gone, so results stay
    // in locals until `self` has been checked.
    const QPointer<QWidget> self(this);
    std::optional<ProjectPageData> data;
    QString failure;
    try {
        // A named task, not a temporary inside the awaited expression.
        QCoro::Task<ProjectPageData> read = ProjectOperations::page(m_project.id.value_or(0));
        data = co_await std::move(read);
    } catch (...) {
        // The sentence is made inside the handler, because std::current_exception() is empty
        // outside it, and goes into a local because the page has not been checked yet.
        failure = friendlyError(std::current_exception());
        showCaughtFailure(self);
    }
    // Has to come before any member is touched: on a destroyed page even reading m_loading would
    // be an access to freed memory.
    if (!isStillPlaced(self)) {
        co_return;
    }
    // Example: the first read fails while m_loading is true, so the reason is stored and shown. A
    // failed retry finds m_readFailure filled and replaces it. A good retry clears it, and from
    // then on a failed read takes the middle branch and leaves the page as drawn.
    if (data) {
        // A deletion is written only after its undo period, so the read still returns such rows.
        // Without this step any reload in between would bring them back on the page.
        dropPendingDeletions(*data);
        m_data = std::move(*data);
        m_readFailure.clear();
    } else if (!m_loading && m_readFailure.isEmpty()) {
        // Held values stay; only a page that never read its sections says so.
        co_return;
    } else {
        m_readFailure = failure;
    }
    // From here on a change of the local session redraws the page too.
    m_loading = false;
    rebuild();
}

QCoro::Task<> ProjectScreen::edit()
{
    // The menu is already missing in this case, but edit() is public and can be called without it.
    if (!m_writable) {
        co_return;
    }
    // The connection has this page as its context, so it ends with the page, and it is made before
    // the editor is shown.
    auto* editor = new ProjectEditor(m_state, m_project);
    connect(editor, &ProjectEditor::saved, this, [this] { reloadProject(); });
    PageStack::pushOver(this, editor);
    co_return;
}

// Brings in the stored project after an edit and then reads the sections again, since both the
// header and the sections depend on it.
QCoro::Task<> ProjectScreen::reloadProject()
{
    const QPointer<QWidget> self(this);
    if (!isStillPlaced(self)) {
        co_return;
    }
    // A project that can no longer be read keeps the held one, and says why it may be old.
    const std::optional<std::optional<Project>> stored =
        co_await awaitRefresh(self, ProjectOperations::project(m_project.id.value_or(0)));
    // A null pointer means the page was destroyed during the wait. Whether it is still in place is
    // asked again by load() before it draws.
    if (!self) {
        co_return;
    }
    // Two levels: the outer optional is empty when the refresh gave no result, the inner one when
    // it found no project. In either case the held project and the title stay as they are, and the
    // sections are still read.
    if (stored && *stored) {
        m_project = **stored;
        m_title->setText(m_project.name);
    }
    // Not awaited: the task runs on by itself, and load() reports its own failures.
    load();
}

QCoro::Task<> ProjectScreen::confirmDelete()
{
    if (!m_writable) {
        co_return;
    }
    // Copied out so that the deletion holds a plain number and does not depend on the page, which
    // closes as part of the same action.
    const qint64 id = m_project.id.value_or(0);
    co_await deleteThenClose(
        this, QStringLiteral("Proje silinsin mi?"),
        m_project.name + QStringLiteral("\n\nBağlı saha raporları silinmez, sadece "
                                        "bu projeyle bağlantıları kaldırılır."),
        [id] { return ProjectOperations::deleteProject(id); });
}

// Replaces the whole page instead of updating widgets in place. Pointers to widgets inside the old
// page must not be kept across a call; only m_title, m_body and m_scroll lie outside it.
void ProjectScreen::rebuild()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("projectPage"));
    QVBoxLayout* column = paddedColumn(page, QMargins(16, 8, 16, 24), 8);
    column->addWidget(buildHeader(page));
    // The header is drawn in both cases, as it needs only the project and the application state.
    // The sections need m_data, which holds nothing real until one read has succeeded.
    if (m_readFailure.isEmpty()) {
        addSections(column, page);
    } else {
        column->addWidget(buildReadFailure(page));
    }
    // Takes up the spare height, so a short page keeps its sections at the top instead of
    // spreading them out.
    column->addStretch();
    ScrollPage::replace(m_scroll, page);
    m_body->setCurrentWidget(m_scroll);
}

// The order of the calls is the order on screen. A section may depend on the profile, on what the
// client offers and on whether there is data; the heading is added under the same condition as its
// card, so none stands alone.
void ProjectScreen::addSections(QVBoxLayout* column, QWidget* page)
{
    // `money` asks only whether this profile may see amounts, `budget` also whether the client
    // offers the budget cards. The financial summary hangs on `money` alone and therefore also
    // shows where the budget cards do not.
    const bool money = showsMoney();
    const bool budget = money && m_budgetCards;
    if (budget) {
        column->addWidget(buildBudgetCard(page));
        column->addWidget(buildCollectionCard(page));
    }
    // With neither cash nor account figures the summary would be a heading over an empty card.
    if (money && (m_data.financials.hasCash || m_data.financials.hasCari)) {
        column->addWidget(heading(QStringLiteral("Finansal Özet"), "financialHeading", page));
        column->addWidget(buildFinancialSummary(page));
    }
    // Needs cash figures as well: a project with only an account balance gets the summary but no
    // profitability card.
    if (budget && m_data.financials.hasCash) {
        column->addWidget(heading(QStringLiteral("Kârlılık"), "profitabilityHeading", page));
        column->addWidget(buildProfitabilityCard(page));
    }
    if (m_ownSections && !m_data.malzemeKullanimi.isEmpty()) {
        column->addWidget(heading(QStringLiteral("Malzeme Kullanımı"), "materialHeading", page));
        column->addWidget(buildMaterialUsage(page));
    }
    if (budget && !m_data.butceKalemleri.isEmpty()) {
        column->addWidget(heading(QStringLiteral("Bütçe Sapması"), "deviationHeading", page));
        column->addWidget(buildDeviationCard(page));
    }
    // Has no data condition: the card shows whenever it is offered, even if no reminder is set.
    if (m_reminderCard) {
        column->addWidget(heading(QStringLiteral("Hatırlatma"), "reminderHeading", page));
        column->addWidget(buildReminderCard(page));
    }
    if (m_ownSections) {
        column->addWidget(buildPozRow(page));
    }
    if (m_hakedisSection) {
        column->addWidget(buildHakedisSection(page));
    }
    if (m_invoiceCards) {
        column->addWidget(buildInvoices(page));
    }
    // An empty optional leaves the section out altogether, while an empty list still draws it with
    // a heading that says 0 and a note.
    if (m_data.siteReports) {
        column->addWidget(buildSiteReports(page));
    }
}

QWidget* ProjectScreen::buildHeader(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    const auto [header, column] = cardColumn(parent, "projectHeader");
    auto* chips = new QHBoxLayout;
    chips->addWidget(chip(projectStatusLabel(m_project.status),
                          ProjectStatusStyle::color(m_project.status), "statusChip", header));
    chips->addStretch();
    // No countdown, no chip. m_today is fixed when the page is constructed, so every redraw counts
    // from the same day, and one day count gives both the text and the colour.
    if (const std::optional<int> days = ProjectPageRules::countdown(m_project, m_today)) {
        chips->addWidget(chip(ProjectPageRules::countdownText(*days),
                              toneColor(ProjectPageRules::countdownTone(*days)), "countdownChip",
                              header));
    }
    column->addLayout(chips);
    // Three outcomes: a known customer gives the name; a customer id whose person list could not
    // be read gives the reason; everything else gives no row.
    if (const std::optional<Employee> customer = m_state.employeeById(m_project.customerId)) {
        auto* name = namedLabel(QStringLiteral("customerRow"), header, customer->fullName);
        // The person's overview is not built yet: the row names the customer only.
        column->addLayout(iconRow(QStringLiteral("person"), scheme.onSurfaceVariant, name, false));
    } else if (const std::optional<QString> unread = m_state.personsUnread();
               unread && m_project.customerId) {
        // A customer who could not be read is not taken for none.
        QLabel* reason = wrappedLabel(*unread, header, QStringLiteral("customerRow"));
        column->addLayout(
            iconRow(QStringLiteral("person"), scheme.onSurfaceVariant, reason, false));
    }
    // The local `text` hides the helper text() only within this block; the note below calls the
    // helper again.
    if (const QString dates = ProjectPageRules::dateRange(m_project); !dates.isEmpty()) {
        auto* text = namedLabel(QStringLiteral("dateRow"), header, dates);
        column->addLayout(
            iconRow(QStringLiteral("calendar_today"), scheme.onSurfaceVariant, text, false));
    }
    if (!m_project.note.isEmpty()) {
        column->addWidget(text(m_project.note, "projectNote", header));
    }
    return header;
}

QWidget* ProjectScreen::buildReadFailure(QWidget* parent)
{
    // Created without a parent and handed to the EmptyState, which shows it under the reason.
    QPushButton* retry =
        namedButton(QStringLiteral("projectRetry"), nullptr, QStringLiteral("Tekrar Dene"));
    // Queued: the read draws the page anew, and this button goes with it.
    connect(
        retry, &QPushButton::clicked, this, [this] { load(); }, Qt::QueuedConnection);
    auto* failure =
        new EmptyState(QStringLiteral("error_outline"), QStringLiteral("Proje kayıtları okunamadı"),
                       m_readFailure, retry, parent, QStringLiteral("projectReadError"));
    return failure;
}

// Draws up to two parts in one card, cash figures and account balance, each only when its flag is
// set. addSections() makes sure that at least one is.
QWidget* ProjectScreen::buildFinancialSummary(QWidget* parent)
{
    const ProjectFinancials& f = m_data.financials;
    const auto [box, column] = cardColumn(parent, "financialCard");
    if (f.hasCash) {
        auto* figures = new QHBoxLayout;
        // Worked out here from the two shown figures. Income 12000 and expense 15000 give -3000 in
        // red; a net of exactly 0 counts as green.
        const double net = f.income - f.expense;
        figures->addWidget(figure(TurkishFormat::formatMoney(f.income), QStringLiteral("Gelir"),
                                  Shade::green800, "incomeFigure", box));
        figures->addWidget(figure(TurkishFormat::formatMoney(f.expense), QStringLiteral("Gider"),
                                  Shade::red800, "expenseFigure", box));
        figures->addWidget(figure(TurkishFormat::formatMoney(net), QStringLiteral("Net"),
                                  net >= 0 ? Shade::green800 : Shade::red800, "netFigure", box));
        column->addLayout(figures);
    }
    // The line separates the two parts, so it is left out when only one of them is drawn.
    if (f.hasCash && f.hasCari) {
        addDivider(column, box)->setObjectName(QStringLiteral("financialDivider"));
    }
    if (f.hasCari) {
        // The sign is told by a word instead of a minus: 250 reads as 250 (alacak), -250 as 250
        // (borç), and 0 gets no word.
        QString text =
            QStringLiteral("Cari bakiye: ") + TurkishFormat::formatMoney(std::abs(f.cariBalance));
        if (f.cariBalance > 0) {
            text += QStringLiteral(" (alacak)");
        } else if (f.cariBalance < 0) {
            text += QStringLiteral(" (borç)");
        }
        const std::optional<Employee> customer = m_state.employeeById(m_project.customerId);
        // The account is kept on this machine: a client's row only reads.
        const bool opens =
            customer.has_value() && ClientOffers::offers(QStringLiteral("proje.musteriCarisi"));
        auto* balance = namedLabel(QStringLiteral("balanceRow"), box, text);
        balance->setStyleSheet(QStringLiteral("font-weight: bold;"));
        TapRow* row =
            tapRow("balanceTap", QStringLiteral("account_balance_wallet"), balance, opens, box);
        // `opens` implies that the customer was found, which makes the dereference in the capture
        // valid. The person is captured as a copy because the local ends with this method, long
        // before a click.
        if (opens) {
            connect(row, &TapRow::clicked, this, [this, person = *customer] {
                PageStack::pushOver(this, new CariScreen(person, &m_state));
            });
        }
        column->addWidget(row);
    }
    return box;
}

QWidget* ProjectScreen::buildMaterialUsage(QWidget* parent)
{
    const auto [box, column] = cardColumn(parent, "materialCard", QMargins(16, 10, 16, 10));
    // A big project has used hundreds of materials: one painted line each, no widgets.
    QList<ProjectRowsModel::Row> rows;
    for (const auto& [materialId, quantity] : m_data.malzemeKullanimi) {
        const auto material = m_data.stokMalzemeleri.constFind(materialId);
        // A used material missing from the held stock list has no name or unit to show, so its
        // line is skipped.
        if (material == m_data.stokMalzemeleri.cend()) {
            continue;
        }
        // The row is filled by position: icon, colour, main text, second text, text at the end,
        // actions. trimmed() removes the space left behind when a material has no unit, so "12 "
        // becomes "12".
        rows.append({QStringLiteral("inventory_2"),
                     Shade::brown600,
                     material->name,
                     {},
                     QString(quantityText(quantity) + QLatin1Char(' ') + material->unit).trimmed(),
                     {}});
    }
    auto* view = new ProjectRowsView(QStringLiteral("materialLines"), box, ProjectRowsLook::lines);
    view->setRows(std::move(rows));
    column->addWidget(view);
    return box;
}

QWidget* ProjectScreen::buildPozRow(QWidget* parent)
{
    // The sentence follows the same test as showHakedisDialog(): without items a payment is typed
    // by hand, with items it is calculated from the survey.
    QLabel* line =
        text(m_data.pozKalemleri.isEmpty()
                 ? QStringLiteral("Poz Listesi tanımlı değil — hakediş elle girilir")
                 : QStringLiteral("Poz Listesi (%1 kalem) — hakediş metrajdan hesaplanır")
                       .arg(m_data.pozKalemleri.size()),
             "pozRow", parent);
    // Without the offer the row only informs. The click stays connected either way, and
    // openPozListesi() checks the same flag again.
    TapRow* row = tapRow("pozRowTap", QStringLiteral("checklist"), line, m_pozListesi, parent);
    connect(row, &TapRow::clicked, this, [this] { openPozListesi(); });
    return row;
}

QWidget* ProjectScreen::buildSiteReports(QWidget* parent)
{
    const auto [box, column] = section(parent);
    // Valid only while siteReports is set; addSections() calls this method in that case alone. The
    // reference is used up before the method returns, so a later load() may replace the list.
    const QList<SiteReport>& reports = *m_data.siteReports;
    column->addWidget(
        heading(QStringLiteral("Saha Raporları (%1)").arg(reports.size()), "reportsHeading", box));
    if (reports.isEmpty()) {
        auto* empty = new EmptyState(
            QStringLiteral("engineering"), QStringLiteral("Bağlı rapor yok"),
            QStringLiteral("Saha Raporları'ndan yeni bir rapor eklerken bu projeyi seçebilirsin."),
            nullptr, box, QStringLiteral("noReports"));
        column->addWidget(empty);
        return box;
    }
    // However many reports link here: one painted card each, no widgets.
    QList<ProjectRowsModel::Row> rows;
    for (const SiteReport& report : reports) {
        // A report with a crew of 4 and no weather reads "4 kişi"; with weather, the separator and
        // the weather follow. The dot is added only together with the weather, so none is left
        // hanging.
        QString line = QString::number(report.crew.size()) + QStringLiteral(" kişi");
        if (!report.weather.isEmpty()) {
            line += QStringLiteral(" · ") + report.weather;
        }
        rows.append({QStringLiteral("engineering"),
                     AppTheme::current().scheme.primary,
                     SiteReportCardDelegate::dayOf(report),
                     line,
                     {},
                     {}});
    }
    auto* view = new ProjectRowsView(QStringLiteral("reportCards"), box, ProjectRowsLook::labelled);
    view->setRows(std::move(rows));
    column->addWidget(view);
    return box;
}
