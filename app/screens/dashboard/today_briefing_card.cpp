/*
 * Reads the daily briefing asynchronously and lays it out as a header with counts followed by
 * tiles grouped by severity. load() fills m_body with a spinner, then either showItems() or
 * showFailure() replaces it, and loaded() is emitted after both. m_body is cleared and refilled at
 * each of these steps, so no widget in it should be kept across them. A tile's target passes
 * through sidebarIdFor() and ClientOffers, both when the tile is built and again when navigate()
 * runs.
 */
#include "screens/dashboard/today_briefing_card.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "providers/briefing_service.h"
#include "screens/dashboard/daily_summary_sheet.h"
#include "screens/dashboard/dashboard_card.h"
#include "screens/dashboard/dashboard_navigation.h"
#include "services/sidebar_bridge.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/tap_card.h"
#include "widgets/variant_button.h"

namespace {

QLabel* badge(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = namedLabel(name, parent, text);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: #E0E0E0; border-radius: 10px; "
                       "padding: 2px 8px; }"));
    return label;
}

// The captions are function statics, so the returned reference stays valid after the call.
const QString& caption(BriefingSeverity severity)
{
    static const QString critical = QStringLiteral("🔴 Acil");
    static const QString warning = QStringLiteral("🟡 Bugün");
    static const QString info = QStringLiteral("🟢 İyi Durumda");
    switch (severity) {
    case BriefingSeverity::critical:
        return critical;
    case BriefingSeverity::warning:
        return warning;
    case BriefingSeverity::info:
        // Info leaves the switch and shares the final return, so the function has a result on
        // every path.
        break;
    }
    return info;
}

}  // namespace

// Given carries a task, which can be moved but not copied, so it is handed on to load() with
// std::move.
TodayBriefingCard::TodayBriefingCard(AppState& state, QWidget* parent, std::optional<Given> given)
    : CutCornerCard(parent), m_state(state)
{
    setObjectName(QStringLiteral("todayBriefingCard"));
    // As high as its lines, wherever it is placed.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_body = paddedColumn(this, {16, 14, 16, 14}, 8);
    // The coroutine starts running at once, so the spinner is already in the card when the
    // constructor returns.
    load(std::move(given));
}

QCoro::Task<> TodayBriefingCard::load(std::optional<Given> given)
{
    // The spinner stands in the card while it reads, the first time and again after a failure.
    DashboardCard::clear(m_body);
    m_body->addWidget(
        DashboardCard::spinnerStrip(this, QStringLiteral("briefingLoading"), kLoadingHeight, 24));
    m_loading = true;
    // The card may be deleted while the read waits. The guard lives in the coroutine and is
    // checked after the wait, on the success path and in the handler alike.
    QPointer<TodayBriefingCard> self(this);
    AppState& state = m_state;
    try {
        // Chosen and started before the wait: no co_await inside `?:`.
        QCoro::Task<QList<BriefingItem>> reading =
            given ? BriefingService::finish(std::move(given->inputs), {}, given->documentCounts,
                                            given->missingDocuments)
                  : BriefingService::load(state);
        // The result goes into a local first, because m_items may be written only once self is
        // known to be alive.
        QList<BriefingItem> items = co_await std::move(reading);
        if (!self) {
            co_return;
        }
        m_items = std::move(items);
        // Cleared before loaded() is emitted, so a listener that asks isLoading() gets false; the
        // failure path keeps the same order.
        m_loading = false;
        showItems();
        emit loaded();
    } catch (const std::exception& error) {
        // An exception can also arrive after the card is gone; then there is nothing to show and
        // no one to emit from.
        if (self) {
            m_loading = false;
            showFailure(friendlyError(error));
            emit loaded();
        }
    }
}

void TodayBriefingCard::showFailure(const QString& message)
{
    DashboardCard::clear(m_body);
    // Zero counts leave out both badges, but the share button stays, so the daily summary can be
    // opened even when the briefing failed.
    m_body->addWidget(buildHeader(0, 0));
    auto* label = wrappedLabel(message, this, QStringLiteral("briefingError"));
    m_body->addWidget(label);
    // The card reads its briefing again itself, without waiting for the page to be rebuilt.
    QPushButton* retry =
        namedButton(QStringLiteral("briefingErrorRetry"), this, QStringLiteral("Tekrar Dene"));
    // Without given, because the first load() has already consumed the owner's inputs: a retry
    // reads the whole briefing through BriefingService::load().
    connect(retry, &QPushButton::clicked, this, [this] { load(std::nullopt); });
    m_body->addWidget(retry, 0, Qt::AlignLeft);
}

void TodayBriefingCard::showItems()
{
    DashboardCard::clear(m_body);
    const auto count = [this](BriefingSeverity severity) {
        return int(std::count_if(m_items.begin(), m_items.end(), [severity](const BriefingItem& i) {
            return i.severity == severity;
        }));
    };
    // Only critical and warning are counted in the header. Items of info, critical, warning,
    // critical give the badges "🔴 2" and "🟡 1", then groups of two, one and one tiles.
    m_body->addWidget(
        buildHeader(count(BriefingSeverity::critical), count(BriefingSeverity::warning)));
    // This list sets the order of the groups; within a group the items keep their order from
    // m_items.
    for (const BriefingSeverity severity :
         {BriefingSeverity::critical, BriefingSeverity::warning, BriefingSeverity::info}) {
        // A severity without items gets no caption either.
        if (count(severity) == 0) {
            continue;
        }
        QLabel* title = DashboardCard::label(
            caption(severity), QStringLiteral("briefingGroupCaption"), this, 12.5, QFont::Bold);
        GroundCard::ink(title, Shade::grey600);
        m_body->addWidget(title);
        for (const BriefingItem& item : m_items) {
            if (item.severity == severity) {
                m_body->addWidget(buildTile(item));
            }
        }
    }
}

QWidget* TodayBriefingCard::buildHeader(int critical, int warning)
{
    auto* header = new QWidget(this);
    auto* row = edgeRow(header, 0);
    row->addWidget(
        DashboardCard::heading(QStringLiteral("Bugün"), QStringLiteral("briefingTitle"), header));
    row->addSpacing(10);
    if (critical > 0) {
        row->addWidget(badge(QStringLiteral("🔴 %1").arg(critical),
                             QStringLiteral("briefingCriticalBadge"), header));
    }
    // The gap belongs between two badges, so it is added only when both are there.
    if (critical > 0 && warning > 0) {
        row->addSpacing(6);
    }
    if (warning > 0) {
        row->addWidget(badge(QStringLiteral("🟡 %1").arg(warning),
                             QStringLiteral("briefingWarningBadge"), header));
    }
    // Pushes the share button to the right edge, whatever badges stand before it.
    row->addStretch();
    QToolButton* share = headToolButton(
        QStringLiteral("briefingShareButton"), QStringLiteral("share"),
        QStringLiteral("Bugünün özetini paylaş"), header, palette().text().color(), 20);
    connect(share, &QToolButton::clicked, this, &TodayBriefingCard::showSummarySheet);
    row->addWidget(share);
    return header;
}

QWidget* TodayBriefingCard::buildTile(const BriefingItem& item)
{
    const QColor color = colorFor(item.severity);
    // A copy for the lambdas below, which run long after this call and must not refer to the
    // caller's item.
    const QString target = item.target;
    // An empty function means that the line leads nowhere. This one decision drives the tap, the
    // tappable look and the "Çöz" button, so the three cannot disagree. For example, "araclar"
    // becomes "filo", and if ClientOffers refuses "filo" the tile is plain text with an icon.
    std::function<void()> onTap;
    if (!target.isEmpty() && offers(target)) {
        onTap = [this, target] { navigate(target); };
    }
    auto* tile = new TapCard(this);
    tile->setObjectName(QStringLiteral("briefingTile"));
    tile->setTappable(bool(onTap));
    if (onTap) {
        connect(tile, &TapCard::tapped, this, onTap);
    }
    // The ground is the icon's own colour at 8 percent, so a change in colorFor() recolours both.
    tile->setGround(10, withAlpha(color, 0.08));
    QHBoxLayout* row = DashboardCard::iconTextRow(
        tile, MaterialIcons::pixmap(symbolFor(item.kind), color, 24), QMargins(12, 8, 8, 8), 2,
        item.title, QStringLiteral("briefingTileTitle"), item.hint,
        QStringLiteral("briefingTileHint"));
    if (onTap) {
        QPushButton* solve = DashboardCard::endButton(
            QStringLiteral("Çöz"), QStringLiteral("briefingSolveButton"), row, tile);
        connect(solve, &QPushButton::clicked, this, [this, target] { navigate(target); });
    }
    return tile;
}

// Maps a briefing target to a sidebar id: "araclar" gives "filo", "teknikservis" gives "ekipman",
// "kasa" stays "kasa", and an unlisted or empty target gives nullopt.
std::optional<QString> TodayBriefingCard::sidebarIdFor(const QString& target)
{
    if (target == QStringLiteral("araclar")) {
        return QStringLiteral("filo");
    }
    if (target == QStringLiteral("teknikservis")) {
        return QStringLiteral("ekipman");
    }
    // Targets whose sidebar id has the same name. A new one must be added here, or navigate()
    // returns without opening a page for it.
    static const QStringList same = {
        QStringLiteral("denetim"),    QStringLiteral("ajanda"),    QStringLiteral("puantaj"),
        QStringLiteral("kasa"),       QStringLiteral("cari"),      QStringLiteral("izin"),
        QStringLiteral("performans"), QStringLiteral("zimmet"),    QStringLiteral("stok"),
        QStringLiteral("ceksenet"),   QStringLiteral("sozlesme"),  QStringLiteral("taseron"),
        QStringLiteral("satinalma"),  QStringLiteral("nakitkriz"), QStringLiteral("ayarlar")};
    if (same.contains(target)) {
        return target;
    }
    return std::nullopt;
}

bool TodayBriefingCard::offers(const QString& target)
{
    const std::optional<QString> id = sidebarIdFor(target);
    return !id || ClientOffers::offers(*id);
}

void TodayBriefingCard::navigate(const QString& target)
{
    const std::optional<QString> id = sidebarIdFor(target);
    // Checked here again because navigate() is public and can be called without a tile that has
    // passed offers().
    if (!id || !ClientOffers::offers(*id)) {
        return;
    }
    // True means the sidebar has taken the request, so no page may be pushed on top of it.
    if (SidebarBridge::tryNavigate(*id)) {
        return;
    }
    DashboardNavigation::pushDestination(this, *id, m_state);
}

void TodayBriefingCard::showSummarySheet()
{
    DailySummarySheet::showOver(this, m_state);
}

QString TodayBriefingCard::symbolFor(const QString& kind)
{
    static const QHash<QString, QString> symbols = {
        {QStringLiteral("expired"), QStringLiteral("error_outline")},
        {QStringLiteral("expiring"), QStringLiteral("schedule")},
        {QStringLiteral("missing"), QStringLiteral("assignment_late")},
        {QStringLiteral("overdue"), QStringLiteral("event_busy")},
        {QStringLiteral("today"), QStringLiteral("event_available")},
        {QStringLiteral("mine"), QStringLiteral("person_pin_circle")},
        {QStringLiteral("attendance"), QStringLiteral("event_note")},
        {QStringLiteral("cash"), QStringLiteral("trending_up")},
        {QStringLiteral("cari"), QStringLiteral("account_balance_wallet")},
        {QStringLiteral("leave"), QStringLiteral("beach_access")},
        {QStringLiteral("performance"), QStringLiteral("insights")},
        {QStringLiteral("vehicle"), QStringLiteral("local_shipping")},
        {QStringLiteral("zimmet"), QStringLiteral("checkroom")},
        {QStringLiteral("stok"), QStringLiteral("inventory_2")},
        {QStringLiteral("ceksenet"), QStringLiteral("receipt_long")},
        {QStringLiteral("sozlesme"), QStringLiteral("description")},
        {QStringLiteral("taseron"), QStringLiteral("engineering")},
        {QStringLiteral("satinalma"), QStringLiteral("shopping_cart")},
        {QStringLiteral("backup"), QStringLiteral("backup")},
        {QStringLiteral("nakitkriz"), QStringLiteral("warning_amber")},
        {QStringLiteral("teknikservis"), QStringLiteral("build_circle")},
    };
    // A kind missing from the table still gets an icon, the outlined check mark.
    return symbols.value(kind, QStringLiteral("check_circle_outline"));
}

// Gives the tile its colour by severity alone; the kind affects only the symbol.
QColor TodayBriefingCard::colorFor(BriefingSeverity severity)
{
    switch (severity) {
    case BriefingSeverity::critical:
        return Shade::red700;
    case BriefingSeverity::warning:
        return Shade::orange800;
    case BriefingSeverity::info:
        break;
    }
    return Shade::blue700;
}
