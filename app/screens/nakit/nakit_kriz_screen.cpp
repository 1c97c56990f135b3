/*
 * Shows the 90-day cash projection as a status card, a balance curve and a list of expected
 * movements. The constructor builds the widgets once, except for the chart view, which show()
 * creates when a curve is first needed. load() reads a CashCrisisResult through the frame and
 * passes it to show(), which fills every part from that one result and then keeps it in m_result.
 * curvePoints() and rangeTop() turn the projected balances into the chart's coordinates and
 * vertical range.
 */
#include "screens/nakit/nakit_kriz_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "operations/cash_analytics_operations.h"
#include "screens/nakit/cash_flow_event_delegate.h"
#include "screens/nakit/cash_flow_event_model.h"
#include "screens/nakit/crisis_chart.h"
#include "screens/nakit/nakit_colors.h"
#include "screens/nakit/tinted_card.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_card.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/cash_colors.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/record_list_view.h"
#include "widgets/rows_tall_list.h"
#include "widgets/text_column.h"

namespace {

constexpr qint64 kHourMs = 3'600'000;
constexpr int kStatusIconSize = 32;
constexpr double kRangeFactor = 1.2;

}  // namespace

NakitKrizScreen::NakitKrizScreen(QWidget* parent)
    : CashViewPage(QStringLiteral("Nakit Kriz Erken Uyarısı"),
                   QStringLiteral("Sisteme girilen gerçek vade takvimine göre 90 günlük "
                                  "projeksiyon"),
                   "nakitKriz", CashAnalyticsOperations::sourceTables(), parent)
{
    const AppThemeData& theme = AppTheme::current();
    // The widget that carries the scrolling column; the cards, the list and the texts are created
    // as its children.
    QWidget* page = content()->parentWidget();

    // The income colour is just a start value; show() sets the colour again with each result.
    m_statusCard = new TintedCard(CashColors::income(), TintedCard::Look::Tint, page,
                                  QStringLiteral("nakitKrizStatusCard"));
    auto* status = new QHBoxLayout(m_statusCard);
    status->setSpacing(14);
    m_statusIcon = namedLabel(QStringLiteral("nakitKrizStatusIcon"), m_statusCard);
    m_statusIcon->setFixedSize(kStatusIconSize, kStatusIconSize);
    status->addWidget(m_statusIcon, 0, Qt::AlignTop);
    QVBoxLayout* statusText = addTextColumn(status, 4);
    m_statusTitle =
        namedLabel(QStringLiteral("nakitKrizStatusTitle"), theme.titleMedium(), m_statusCard);
    m_statusTitle->setWordWrap(true);
    statusText->addWidget(m_statusTitle);
    m_statusDetail =
        namedLabel(QStringLiteral("nakitKrizStatusDetail"), theme.bodyMedium(), m_statusCard);
    m_statusDetail->setWordWrap(true);
    statusText->addWidget(m_statusDetail);
    content()->addWidget(m_statusCard);

    m_chartCard = new CutCornerCard(page);
    m_chartCard->setObjectName(QStringLiteral("nakitKrizChartCard"));
    auto* chartColumn = new QVBoxLayout(m_chartCard);
    chartColumn->addWidget(fontLabel(QStringLiteral("Vade takvimine göre bakiye eğrisi"),
                                     theme.font(14, 600), m_chartCard));
    // Stays hidden until show() gets a result with enough points for a curve.
    m_chartCard->hide();
    content()->addWidget(m_chartCard);

    auto* heading = namedLabel(QStringLiteral("nakitKrizEventsHeading"), theme.titleMedium(), page,
                               QStringLiteral("Beklenen hareketler (kronolojik)"));
    content()->addWidget(heading);

    m_events = new CashFlowEventModel(this);
    m_list = new RecordListView(page);
    m_list->setObjectName(QStringLiteral("nakitKrizEvents"));
    m_list->setModel(m_events);
    m_list->setItemDelegate(new CashFlowEventDelegate(m_list));
    // Holds because the delegate reports the same height for every row. If rows ever differ in
    // height, this has to go, and fitList() has to change with it.
    m_list->setUniformItemSizes(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    scrollsWithPage(m_list);
    // The page scrolls; the list is as tall as its tiles.
    m_list->viewport()->setAutoFillBackground(false);
    // The height is fixed because fitList() sets it from the number of rows; the layout may
    // stretch only the width.
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    content()->addWidget(m_list);

    m_emptyText = centredLabel(QStringLiteral("Önümüzdeki günlerde vadesi gelecek bir cari hareket "
                                              "ya da çek/senet yok."),
                               QStringLiteral("nakitKrizEmpty"), page);
    m_emptyText->setWordWrap(true);
    m_emptyText->setContentsMargins(16, 24, 16, 24);
    content()->addWidget(m_emptyText);

    QLabel* note = namedLabel(
        QStringLiteral("nakitKrizNote"), theme.font(12), page,
        QStringLiteral("Bu hesaplama, sisteme girdiğiniz gerçek vade tarihlerine ve tutarlara "
                       "dayanır. Maaş gibi düzenli giderler ya da plansız harcamalar bu listeye "
                       "dahil değildir — ödemelerin planlandığı gibi gerçekleşmesi gerekir."));
    note->setWordWrap(true);
    GroundCard::ink(note, theme.scheme.onSurfaceVariant);
    content()->addWidget(note);
    // Takes up the spare height, so a short page keeps its cards at the top.
    content()->addStretch(1);
}

QCoro::Task<> NakitKrizScreen::load()
{
    co_await frame()->read<CashCrisisResult>(
        [] { return CashAnalyticsOperations::crisis(); },
        [this](CashCrisisResult value) { show(std::move(value)); });
}

QList<QPointF> NakitKrizScreen::curvePoints(const QList<CashFlowPoint>& points)
{
    QList<QPointF> spots;
    if (points.isEmpty()) {
        return spots;
    }
    // Day 0 of the curve is the first point, not the current time. The list has to begin with its
    // earliest date, since the chart's day axis starts at 0.
    const QDateTime& first = points.first().date;
    spots.reserve(points.size());
    for (const CashFlowPoint& point : points) {
        // Integer division drops the part of an hour: a point 36 hours and 50 minutes after the
        // first counts as 36 hours and lands at day 1.5.
        const qint64 hours = first.msecsTo(point.date) / kHourMs;
        spots.append(QPointF(double(hours) / 24.0, point.balance));
    }
    return spots;
}

double NakitKrizScreen::rangeTop(const QList<CashFlowPoint>& points)
{
    double largest = 0;
    for (const CashFlowPoint& point : points) {
        // The absolute value lets a deep minus widen the range as much as a high plus, as the
        // chart runs from -top to top.
        largest = std::max(largest, std::abs(point.balance));
    }
    // A largest balance of 1000, or -1000, gives 1201, which leaves room above and below the
    // curve. The added 1 keeps the range open when all balances are 0 or the list is empty.
    return kRangeFactor * largest + 1;
}

void NakitKrizScreen::show(CashCrisisResult result)
{
    const bool crisis = result.crisisDate.has_value();
    const QColor tone = crisis ? CashColors::expense() : CashColors::income();
    m_statusCard->setColor(tone);
    m_statusCard->setProperty("crisis", crisis);
    m_statusIcon->setPixmap(MaterialIcons::pixmap(
        crisis ? QStringLiteral("warning_amber") : QStringLiteral("check_circle"), tone,
        kStatusIconSize));
    // Tested before the general crisis case, which would otherwise catch it and announce a future
    // date. The branch reads crisisDate directly, so isCrisisNow() must imply that a date is set.
    if (result.isCrisisNow()) {
        m_statusTitle->setText(QStringLiteral("Kasanız ") +
                               TurkishFormat::formatLongDate(*result.crisisDate) +
                               QStringLiteral(" tarihinden beri ekside"));
        m_statusDetail->setText(QStringLiteral("Güncel nakit: ") +
                                TurkishFormat::formatMoney(result.startBalance));
    } else if (crisis) {
        m_statusTitle->setText(TurkishFormat::formatLongDate(*result.crisisDate) +
                               QStringLiteral(" tarihinde kasanız eksiye düşebilir"));
        m_statusDetail->setText(QStringLiteral("O tarihteki bakiye: ") +
                                TurkishFormat::formatMoney(result.crisisBalance.value_or(0)));
    } else {
        m_statusTitle->setText(QStringLiteral("Önümüzdeki 90 günde nakit krizi görünmüyor"));
        m_statusDetail->setText(QStringLiteral("Güncel nakit: ") +
                                TurkishFormat::formatMoney(result.startBalance));
    }
    GroundCard::ink(m_statusTitle, tone);

    // A single point gives no segment to draw, so a curve needs at least two.
    const bool curve = result.points.size() > 1;
    if (curve) {
        // The view is created once and stays in the card; later results only replace the chart
        // inside it.
        if (!m_chart) {
            m_chart = CrisisChart::create(m_chartCard);
            m_chart->setObjectName(QStringLiteral("nakitKrizChart"));
            m_chart->setFixedHeight(kChartHeight);
            m_chartCard->layout()->addWidget(m_chart);
        }
        CrisisChart::show(m_chart, curvePoints(result.points),
                          crisis ? NakitColors::kCrisisCurve : NakitColors::kCalmCurve,
                          rangeTop(result.points));
    }
    // Without a curve the whole card goes, heading included; an earlier chart stays in the hidden
    // view until the next curve replaces it.
    m_chartCard->setVisible(curve);

    // The rows must be in the model before fitList(), which takes the list's height from
    // rowCount().
    m_events->setRows(result.events);
    m_list->setVisible(!result.events.isEmpty());
    m_emptyText->setVisible(result.events.isEmpty());
    fitList();
    // Moved last, because everything above still reads `result`; moving it earlier would leave
    // those lines with emptied lists.
    m_result = std::move(result);
}

void NakitKrizScreen::fitList()
{
    // kRowHeight includes the gap below each tile, so five events take 5 * 70 = 350 pixels. Using
    // the tile height instead would cut off the last rows.
    fitToRows(m_list, m_events->rowCount(), CashFlowEventDelegate::kRowHeight);
}
