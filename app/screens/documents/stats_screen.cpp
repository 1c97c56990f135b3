/*
 * Shows the archive's statistics as a page of coloured count tiles above cards with charts. reload
 * hands two functions to the StatePageRead helper: one loads an ArchiveStats from the state's
 * persons and counts, the other builds a fresh page from it and puts that into the scroll area.
 * The page is never updated in place, so buildBody and its helpers keep no pointers to the widgets
 * they make. Loading and error status are asked of the helper too, which must therefore exist
 * before anything else is called.
 */
#include "screens/documents/stats_screen.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>

#include "operations/archive_stats_operations.h"
#include "providers/app_state.h"
#include "screens/documents/stats_bar_chart.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/flow_layout.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/state_page_read.h"
#include "widgets/scroll_page.h"
#include "widgets/rounded_panel.h"
#include "widgets/text_colour.h"

namespace {

// With 10 of padding on each side a caption has 88 to wrap in.
constexpr int kStatTileWidth = 108;
// Room for the count over a caption of two lines ("Yakında dolacak" wraps), so every tile of a
// row has one height.
constexpr int kStatTileHeight = 92;

QWidget* statTile(QWidget* parent, const char* name, const QString& caption, int count,
                  const QColor& colour)
{
    const AppThemeData& theme = AppTheme::current();
    const QColor tint = withAlpha(colour, 0.12);
    // The colour travels as text, and HexArgb keeps its alpha; the plain name would drop it and
    // paint the tile in the full colour.
    QFrame* tile = roundedPanel(parent, QString::fromLatin1(name), tint.name(QColor::HexArgb));
    tile->setFixedSize(kStatTileWidth, kStatTileHeight);
    auto* column = paddedColumn(tile, {10, 10, 10, 10}, 2);
    auto* number = namedLabel(QStringLiteral("statCount"), theme.font(24, 700), tile,
                              TurkishFormat::formatCount(count));
    setTextColour(number, colour);
    column->addWidget(number);
    auto* text = namedLabel(QStringLiteral("statCaption"), theme.font(12), tile, caption);
    text->setWordWrap(true);
    setTextColour(text, colour);
    column->addWidget(text);
    // Takes up the height left under a caption of one line, so the counts of a row stay level at
    // the top.
    column->addStretch();
    return tile;
}

}  // namespace

StatsScreen::StatsScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("İstatistikler"), parent), m_state(state)
{
    setObjectName(QStringLiteral("statsScreen"));
    m_stack = new LoadingStack(this);
    m_scroll = ScrollPage::area(m_stack, QStringLiteral("statsBody"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->addWidget(m_scroll);
    body()->addWidget(m_stack, 1);

    // The helper gets reload as a callback, so it can start another read itself.
    m_read = new StatePageRead(m_state, this, m_stack, QStringLiteral("statsError"),
                               [this] { reload(); });
    // An archive that could not be read is not one of no documents: no tiles of zeros. Nor are
    // persons that could not be read a firm of none, though the documents were read since.
    m_read->setStateUnread([this] {
        // The documents' reason comes first; the persons' is given only when the documents have
        // none.
        const std::optional<QString> documents = m_state.documentsUnreadReason();
        return documents ? documents : m_state.personsUnread();
    });
    // Must stay last: reload goes through m_read and needs the unread check set above.
    reload();
}

bool StatsScreen::isLoading() const
{
    return m_read->isLoading();
}

QString StatsScreen::errorText() const
{
    return m_read->errorText();
}

QCoro::Task<> StatsScreen::reload()
{
    co_await m_read->run<ArchiveStats>(
        [this] {
            // The state is read when this function runs, not when reload is called, so the figures
            // are those of that moment.
            return ArchiveStatsOperations::load(m_state.employees(), m_state.typeCounts(),
                                                m_state.countFor(std::nullopt));
        },
        [this](ArchiveStats stats) {
            // The page has no parent until replace receives it, so nothing that can return early
            // belongs between the two lines.
            QWidget* page = buildBody(stats);
            ScrollPage::replace(m_scroll, page);
        },
        m_scroll, !m_scroll->widget());
}

QWidget* StatsScreen::buildBody(const ArchiveStats& stats)
{
    const AppThemeData& theme = AppTheme::current();
    // Colours and fonts are taken from the current theme while building, so the page shows another
    // theme only after it is built again.
    auto* page = new QWidget;
    auto* column = paddedColumn(page, {16, 8, 16, 16}, 12);

    auto* tiles = new QWidget(page);
    tiles->setObjectName(QStringLiteral("statTiles"));
    auto* flow = new FlowLayout(tiles, 0, 8, 8);
    flow->addWidget(statTile(tiles, "statTotal", QStringLiteral("Toplam belge"), stats.documents,
                             QColor(0x00, 0x96, 0x88)));  // teal
    flow->addWidget(statTile(tiles, "statPersons", QStringLiteral("Kişi/Firma"), stats.persons,
                             Shade::blue800));
    flow->addWidget(statTile(tiles, "statTypes", QStringLiteral("Kategori"), stats.types,
                             QColor(0x3F, 0x51, 0xB5)));  // indigo
    flow->addWidget(
        statTile(tiles, "statWaiting", QStringLiteral("Bekleyen"), stats.waiting, Shade::grey600));
    flow->addWidget(statTile(tiles, "statExpired", QStringLiteral("Süresi doldu"), stats.expired,
                             Shade::deepOrange500));
    flow->addWidget(statTile(tiles, "statSoon", QStringLiteral("Yakında dolacak"),
                             stats.expiringSoon, Shade::amber800));
    column->addWidget(tiles);

    // Made without a parent, since card gives it one.
    QLabel* readable = namedLabel(QStringLiteral("readableText"), theme.font(26, 700), nullptr,
                                  stats.readableText());
    column->addWidget(card(page, "readableCard", QStringLiteral("İçeriği okunan"), readable));
    // The chart starts as a child of the page and is moved into the card's frame by card.
    column->addWidget(card(page, "typeCard", QStringLiteral("Belge türü dağılımı"),
                           bars(page, "typeChart", stats.typeBars)));
    column->addWidget(card(page, "monthCard", QStringLiteral("Son 6 ayda eklenen"),
                           bars(page, "monthChart", stats.monthBars)));
    // Without tracking the card is left out altogether, which differs from tracking with nothing
    // missing, where the card says "Veri yok."
    if (stats.tracking) {
        column->addWidget(card(page, "missingCard", QStringLiteral("En çok eksik belge"),
                               bars(page, "missingChart", stats.missingBars)));
    }
    // Keeps the cards at their own height at the top when the window is taller than the page.
    column->addStretch();
    return page;
}

QWidget* StatsScreen::card(QWidget* parent, const char* name, const QString& title,
                           QWidget* content)
{
    // titledPanel returns the frame and the column inside it; the content goes into the column,
    // while the caller places the frame.
    const auto [frame, column] =
        titledPanel(parent, QString::fromLatin1(name), title, {16, 12, 16, 12}, 8,
                    AppTheme::current().cardBackground.name(), QStringLiteral("cardTitle"));
    // From here the frame owns the content and deletes it along with itself, whichever parent it
    // was made with.
    content->setParent(frame);
    column->addWidget(content);
    return frame;
}

QWidget* StatsScreen::bars(QWidget* parent, const char* name, const QList<ArchiveStats::Bar>& items)
{
    // An empty list gets a line of text and no chart view. Its object name is the chart's with
    // "Empty" added, as in "typeChartEmpty", so the two cases can be told apart by name.
    if (items.isEmpty()) {
        auto* none = namedLabel(QString::fromLatin1(name) + QStringLiteral("Empty"), parent,
                                QStringLiteral("Veri yok."));
        return none;
    }
    QWidget* chart = StatsBarChart::create(parent);
    chart->setObjectName(QString::fromLatin1(name));
    QList<StatsBarChart::Bar> shown;
    for (const ArchiveStats::Bar& item : items) {
        // The bars are copied one by one into the chart's own type, in the same order, which keeps
        // the chart independent of ArchiveStats.
        shown.append({item.label, item.count});
    }
    // The chart is filled before it is returned, so the card never receives an empty view.
    StatsBarChart::show(chart, shown, AppTheme::current().scheme.primary);
    return chart;
}
