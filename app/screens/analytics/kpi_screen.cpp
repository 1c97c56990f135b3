#include "screens/analytics/kpi_screen.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "operations/analytics_operations.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/analytics/analytics_navigation.h"
#include "screens/analytics/kpi_trend_chart.h"
#include "screens/cari/cari_screen.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/person_avatar.h"
#include "widgets/push_then_reload.h"
#include "widgets/report_frame.h"
#include "widgets/rounded_panel.h"
#include "widgets/scroll_page.h"
#include "widgets/tap_card.h"
#include "widgets/tap_row.h"
#include "widgets/text_colour.h"
#include "widgets/tile_painter.h"

namespace {

const QColor kKpiDarkBlue(0x2C, 0x4A, 0x7C);
constexpr int kChartHeight = 160;
constexpr int kBadgeRadius = 14;

QString money(double amount)
{
    return TurkishFormat::formatCompactMoney(amount);
}

QString count(int n)
{
    return TurkishFormat::formatCount(n);
}

QStringList monthLabelsFor(const QDate& today)
{
    const QLocale& turkish = TurkishFormat::locale();
    QStringList labels;
    const QDate first(today.year(), today.month(), 1);
    for (int n = KpiService::kMonths - 1; n >= 0; --n) {
        labels.append(turkish.toString(first.addMonths(-n), QStringLiteral("MMM")));
    }
    return labels;
}

}  // namespace

KpiScreen::KpiScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("KPI Paneli"), parent),
      m_state(state),
      m_monthLabels(monthLabelsFor(Clock::now().date()))
{
    setObjectName(QStringLiteral("kpiScreen"));
    m_frame = new ReportFrame({.name = QStringLiteral("kpi")}, this);
    body()->addLayout(m_frame->headRow(QStringLiteral("İşletmenin genel performans göstergeleri")));
    m_scroll = ScrollPage::area(m_frame, QStringLiteral("kpiScroll"));
    m_frame->setContent(m_scroll);
    body()->addWidget(m_frame, 1);
    connect(m_frame, &ReportFrame::loaded, this, &KpiScreen::loaded);
    m_frame->start([this] { return load(); });
    // A write made while the page is in view reads it again; one made from a page opened over
    // it is read on the return.
    m_frame->reloadOnChanges({}, true);
}

QString KpiScreen::rateText(const std::optional<CountShare>& rate)
{
    return Percent::text(rate);
}

QCoro::Task<> KpiScreen::load()
{
    co_await m_frame->read<KpiSnapshot>([this] { return AnalyticsOperations::kpi(m_state); },
                                        [this](KpiSnapshot snapshot) {
                                            m_snapshot = std::move(snapshot);
                                            showSnapshot(*m_snapshot);
                                        });
}

void KpiScreen::showSnapshot(const KpiSnapshot& s)
{
    const int scrolled = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : 0;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("kpiContent"));
    auto* column = paddedColumn(content, {0, 8, 8, 16}, 16);

    const double net = s.income30d - s.expense30d;
    column->addWidget(
        section(content, QStringLiteral("Nakit Pozisyonu"),
                {{QStringLiteral("toplamBakiye"), QStringLiteral("Toplam bakiye"),
                  money(s.cashTotal + s.bankTotal),
                  QStringLiteral("Kasa ") + money(s.cashTotal) + QStringLiteral(" · Banka ") +
                      money(s.bankTotal),
                  kKpiDarkBlue, QStringLiteral("kasa")},
                 {QStringLiteral("son30Gun"), QStringLiteral("Son 30 gün net"), money(net),
                  QStringLiteral("Gelir ") + money(s.income30d) + QStringLiteral(" · Gider ") +
                      money(s.expense30d),
                  net >= 0 ? Shade::green800 : Shade::red800, QStringLiteral("kasa"),
                  net >= 0 ? QStringLiteral("trending_up") : QStringLiteral("trending_down")}}));
    column->addWidget(trendCard(content, s));

    QList<Tile> accounts;
    // On a client the persons are the office's: this machine's balances would be pinned on
    // other persons.
    if (ClientOffers::offers(QStringLiteral("kpi.cariBakiyeleri"))) {
        accounts.append({QStringLiteral("alacak"),
                         QStringLiteral("Alacak (müşteriler)"),
                         money(s.receivables),
                         {},
                         Shade::green800,
                         QStringLiteral("cari")});
        accounts.append({QStringLiteral("borc"),
                         QStringLiteral("Borç (tedarikçiler)"),
                         money(s.payables),
                         {},
                         Shade::deepOrange700,
                         QStringLiteral("cari")});
    }
    accounts.append({QStringLiteral("vadesiGecmis"), QStringLiteral("Vadesi geçmiş"),
                     money(s.overdueTotal),
                     s.overdueCount == 0 ? QStringLiteral("Yok")
                                         : count(s.overdueCount) + QStringLiteral(" hareket"),
                     Shade::red800, QStringLiteral("cari")});
    accounts.append({QStringLiteral("kritikStok"),
                     QStringLiteral("Stok kritik seviyede"),
                     count(s.criticalStockCount),
                     {},
                     s.criticalStockCount == 0 ? Shade::grey600 : Shade::orange800,
                     QStringLiteral("stok")});
    column->addWidget(section(content, QStringLiteral("Cari Durum"), accounts));

    if (s.chequesReceived > 0 || s.chequesGiven > 0) {
        column->addWidget(
            section(content, QStringLiteral("Çek/Senet Portföyü"),
                    {{QStringLiteral("alinanCek"),
                      QStringLiteral("Alınan (portföyde)"),
                      money(s.chequesReceived),
                      {},
                      Shade::teal600,
                      QStringLiteral("ceksenet")},
                     {QStringLiteral("verilenCek"), QStringLiteral("Verilen (portföyde)"),
                      money(s.chequesGiven),
                      s.chequesOverdueCount >= 1
                          ? count(s.chequesOverdueCount) + QStringLiteral(" vadesi geçmiş")
                          : QString(),
                      Shade::brown600, QStringLiteral("ceksenet")}}));
    }

    const int waiting = s.projectsByStatus.value(ProjectStatus::beklemede);
    column->addWidget(
        section(content, QStringLiteral("Operasyon"),
                {{QStringLiteral("aktifProje"), QStringLiteral("Aktif proje"),
                  count(s.projectsByStatus.value(ProjectStatus::aktif)),
                  waiting >= 1 ? count(waiting) + QStringLiteral(" beklemede") : QString(),
                  Shade::green800, QStringLiteral("proje")},
                 {QStringLiteral("teklifKabul"),
                  QStringLiteral("Teklif kabul oranı"),
                  rateText(s.quoteAcceptanceRate),
                  {},
                  Shade::orange800,
                  QStringLiteral("teklif")},
                 {QStringLiteral("kayipZimmet"),
                  QStringLiteral("Kayıp zimmet"),
                  count(s.lostZimmetCount),
                  {},
                  s.lostZimmetCount == 0 ? Shade::grey600 : Shade::red800,
                  QStringLiteral("zimmet")}}));

    if (!s.topDebtors.isEmpty()) {
        column->addWidget(topDebtorsCard(content, s));
    }
    column->addStretch();
    ScrollPage::replace(m_scroll, content);
    m_frame->setCurrentWidget(m_scroll);
    // A refresh keeps the reader where they were.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* KpiScreen::section(QWidget* parent, const QString& title, const QList<Tile>& tiles)
{
    auto* box = new QWidget(parent);
    auto* column = edgeColumn(box, 8);
    column->addWidget(fontLabel(title, AppTheme::current().titleMedium(), box));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    for (int i = 0; i < tiles.size(); ++i) {
        grid->addWidget(tile(box, tiles[i]), i / 2, i % 2);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    return box;
}

QWidget* KpiScreen::tile(QWidget* parent, const Tile& t)
{
    const AppThemeData& theme = AppTheme::current();
    auto* tileCard = new TapCard(parent);
    tileCard->setObjectName(QStringLiteral("kpiTile_") + t.key);
    setRoundedGround(tileCard, QStringLiteral("palette(base)"));
    // No way in to what this machine does not offer.
    const bool opens = !t.destination.isEmpty() && ClientOffers::offers(t.destination);
    tileCard->setTappable(opens);
    tileCard->setProperty("destination", opens ? t.destination : QString());
    if (opens) {
        connect(tileCard, &TapCard::tapped, this, [this, id = t.destination] {
            if (QWidget* page = AnalyticsNavigation::destinationPage(id, m_state)) {
                go(page);
            }
        });
    }
    auto* column = paddedColumn(tileCard, {14, 10, 14, 10}, 2);
    auto* label = namedLabel(QStringLiteral("kpiTileLabel"), tileCard, t.label);
    setTextColour(label, theme.scheme.onSurfaceVariant);
    column->addWidget(label);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(6);
    if (!t.icon.isEmpty()) {
        valueRow->addWidget(iconOnlyLabel(t.icon, t.color, 22, tileCard));
    }
    auto* value =
        namedLabel(QStringLiteral("kpiTileValue"), theme.font(22, 700), tileCard, t.value);
    setTextColour(value, t.color);
    valueRow->addWidget(value, 1);
    column->addLayout(valueRow);
    if (!t.subLine.isEmpty()) {
        auto* sub = namedLabel(QStringLiteral("kpiTileSubLine"), tileCard, t.subLine);
        setTextColour(sub, theme.scheme.onSurfaceVariant, 12);
        column->addWidget(sub);
    }
    // A tile beside a taller one keeps its lines at the top.
    column->addStretch();
    return tileCard;
}

QWidget* KpiScreen::trendCard(QWidget* parent, const KpiSnapshot& s)
{
    const AppThemeData& theme = AppTheme::current();
    QFrame* frame = roundedPanel(parent, QStringLiteral("kpiTrendCard"));
    auto* column = paddedColumn(frame, {14, 12, 14, 12});
    auto* header = new QHBoxLayout;
    header->addWidget(fontLabel(QStringLiteral("Son 6 ay"), theme.titleMedium(), frame));
    header->addStretch();
    const auto legend = [&](const QString& text, const QColor& color) {
        auto* dot = new QLabel(frame);
        dot->setPixmap(TilePainter::roundBadge(10, color));
        header->addWidget(dot);
        auto* label = new QLabel(text, frame);
        setTextColour(label, theme.scheme.onSurfaceVariant);
        header->addWidget(label);
    };
    legend(QStringLiteral("Gelir"), KpiTrendChart::incomeColor());
    legend(QStringLiteral("Gider"), KpiTrendChart::expenseColor());
    column->addLayout(header);

    double top = 0;
    for (std::size_t i = 0; i < s.monthlyIncome.size(); ++i) {
        top = std::max({top, s.monthlyIncome[i], s.monthlyExpense[i]});
    }
    if (top <= 0) {
        auto* none = centredLabel(QStringLiteral("Bu dönemde hareket yok."),
                                  QStringLiteral("kpiTrendEmpty"), frame);
        none->setFixedHeight(kChartHeight);
        column->addWidget(none);
    } else {
        auto* chart = new KpiTrendChart(m_monthLabels, frame);
        chart->setFixedHeight(kChartHeight);
        chart->setValues(s.monthlyIncome, s.monthlyExpense);
        column->addWidget(chart);
    }
    return frame;
}

QWidget* KpiScreen::topDebtorsCard(QWidget* parent, const KpiSnapshot& s)
{
    const auto [frame, column] =
        titledPanel(parent, QStringLiteral("kpiTopDebtors"),
                    QStringLiteral("En Yüksek Bakiyeli Müşteriler"), {14, 12, 14, 12}, 4);
    const bool opens = ClientOffers::offers(QStringLiteral("cari.hesap"));
    const QFont initialsFont = AppTheme::current().font(13, 600);
    // At most five rows, fixed for the card's life.
    for (const auto& [person, balance] : s.topDebtors) {
        auto* row = new TapRow(frame);
        row->setObjectName(QStringLiteral("kpiDebtorRow"));
        row->setTappable(opens);
        auto* line = paddedRow(row, {4, 4, 4, 4});
        auto* badge = new QLabel(row);
        badge->setPixmap(TilePainter::roundBadge(
            kBadgeRadius * 2, QColor::fromRgba(QRgb(person.color)),
            PersonAvatar::initials(person.fullName), Qt::white, initialsFont));
        line->addWidget(badge);
        auto* name = new QLabel(person.fullName, row);
        line->addWidget(name, 1);
        auto* amount = namedLabel(QStringLiteral("kpiDebtorBalance"), row,
                                  TurkishFormat::formatMoney(balance));
        QFont bold = amount->font();
        bold.setBold(true);
        amount->setFont(bold);
        line->addWidget(amount);
        if (opens) {
            connect(row, &TapRow::clicked, this,
                    [this, who = person] { go(new CariScreen(who, &m_state)); });
        }
        column->addWidget(row);
    }
    return frame;
}

void KpiScreen::go(QWidget* page)
{
    pushThenReload(this, page, [this] { load(); });
}
