/*
 * Counts document statuses over all rows, turns them into coloured segments and paints these as a
 * ring with a legend. The counting is static and needs no widget, so the dashboard can ask for
 * segments first and leave the donut out when there are none. The constructor takes segments and
 * centre text once from the same rows; paintEvent works from these copies, so new rows need a new
 * widget.
 */
#include "screens/dashboard/compliance_donut.h"

#include <QLabel>
#include <QPainter>

#include "screens/dashboard/dashboard_card.h"
#include "theme/material_shades.h"
#include "utils/percent.h"
#include "widgets/edge_layout.h"
#include "widgets/flow_layout.h"
#include "widgets/hint_label.h"

namespace {
// Two pixels of arc as an angle, measured on the circle the pen's centre runs along. Its diameter
// is 96 - 18 = 78, its length about 245 pixels, so the gap is 720 / 245, about 2.94 degrees. The
// 18 is the ring's width and must change with kRingWidth.
constexpr double kGapDegrees = 2.0 * 360.0 / (M_PI * (ComplianceDonut::kRingSize - 18));
}  // namespace

QList<ComplianceDonut::Segment> ComplianceDonut::segments(const QList<ComplianceRow>& rows)
{
    int good = 0;
    int soon = 0;
    int expired = 0;
    int missing = 0;
    for (const ComplianceRow& row : rows) {
        soon += row.soonCount();
        expired += row.expiredCount();
        missing += row.missingCount();
        // What is neither soon, expired nor missing is valid or has no expiry.
        good +=
            int(row.statuses.size()) - row.soonCount() - row.expiredCount() - row.missingCount();
    }
    const QList<Segment> all = {{QStringLiteral("Tamam"), good, QColor(0x1B, 0x8A, 0x5A)},
                                {QStringLiteral("Yakında"), soon, Shade::amber700},
                                {QStringLiteral("Dolmuş"), expired, QColor(0xEF, 0x53, 0x50)},
                                {QStringLiteral("Eksik"), missing, Shade::grey500}};
    QList<Segment> shown;
    for (const Segment& segment : all) {
        if (segment.count > 0) {
            shown.append(segment);
        }
    }
    return shown;
}

QString ComplianceDonut::centreText(const QList<ComplianceRow>& rows)
{
    int total = 0;
    int good = 0;
    for (const Segment& segment : segments(rows)) {
        total += segment.count;
        // The good segment is found by its label, so this text and the one in segments() must stay
        // the same.
        good += segment.label == QStringLiteral("Tamam") ? segment.count : 0;
    }
    if (total == 0) {
        // Without this the share would be taken of a total of 0.
        return {};
    }
    return QStringLiteral("%") + QString::number(Percent::ofCounts(good, total));
}

ComplianceDonut::ComplianceDonut(const QList<ComplianceRow>& rows, QWidget* parent)
    : QWidget(parent), m_segments(segments(rows)), m_centre(centreText(rows))
{
    setObjectName(QStringLiteral("complianceDonut"));
    setMinimumHeight(kRingSize + 24);
    // The ring takes x from 12 to 108; a left margin of 96 + 28 = 124 starts the legend 16 pixels
    // after it.
    auto* row = paddedRow(this, {kRingSize + 28, 12, 12, 12});
    auto* legendBox = new QWidget(this);
    auto* legend = new FlowLayout(legendBox, 0, 12, 6);
    for (const Segment& segment : m_segments) {
        auto* entry = namedLabel(QStringLiteral("donutLegend"), legendBox,
                                 QStringLiteral("<span style=\"color:%1\">●</span> %2 (%3)")
                                     .arg(segment.color.name(), segment.label.toHtmlEscaped())
                                     .arg(segment.count));
        entry->setTextFormat(Qt::RichText);
        // The entry's text without the markup, as text() would return the HTML with its colour
        // span.
        entry->setProperty("plainText", QString(segment.label + QStringLiteral(" (") +
                                                QString::number(segment.count) + QLatin1Char(')')));
        legend->addWidget(entry);
    }
    row->addWidget(legendBox, 1);
}

void ComplianceDonut::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().base());
    painter.drawRoundedRect(rect(), 12, 12);

    // A pen paints half its width to each side of the arc, so the rectangle is inset by 9 pixels:
    // it starts at x = 21 and is 78 wide, and the stroke fills 12 to 108.
    const QRectF ring(12 + kRingWidth / 2.0, (height() - kRingSize) / 2.0 + kRingWidth / 2.0,
                      kRingSize - kRingWidth, kRingSize - kRingWidth);
    int total = 0;
    for (const Segment& segment : m_segments) {
        total += segment.count;
    }
    double start = 90;
    for (const Segment& segment : m_segments) {
        // The total cannot be 0 here: each segment kept has a count above 0, and without segments
        // the loop does not run.
        const double span = 360.0 * segment.count / total;
        // The gap is cut from the end of each arc, while a lone segment closes the full circle. A
        // share under 2.94 degrees would give a negative span and an arc running backwards, hence
        // the floor of 0.
        const double drawn = m_segments.size() > 1 ? std::max(0.0, span - kGapDegrees) : span;
        // Flat caps end exactly at the angle; square or round ones would reach 9 pixels further
        // and cover the gap.
        painter.setPen(QPen(segment.color, kRingWidth, Qt::SolidLine, Qt::FlatCap));
        // Qt takes sixteenths of a degree, counter-clockwise when positive, so the negated values
        // lay the segments out clockwise.
        painter.drawArc(ring, int(-start * 16), int(-drawn * 16));
        start += span;
    }
    painter.setFont(DashboardCard::sized(painter.font(), 15, QFont::Bold));
    painter.setPen(palette().text().color());
    painter.drawText(ring, Qt::AlignCenter, m_centre);
}
