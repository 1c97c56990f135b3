/*
 * Builds a tappable card with an icon, a title, a value line and a chevron, and paints its rounded
 * ground. The value starts empty and is replaced through setValue(), which keeps the warning flag
 * and the ink of the text in step. The title also goes into the object names, so two cards need
 * different titles to be told apart by name.
 */
#include "screens/persons/summary_card.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/text_column.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kSummaryCircle = 44;
constexpr int kSummaryIcon = 24;

}  // namespace

SummaryCard::SummaryCard(const QString& icon, const QColor& color, const QString& title,
                         QWidget* parent)
    : TapRow(parent)
{
    setObjectName(QStringLiteral("summaryCard_") + title);
    const auto& theme = AppTheme::current();
    setAccessibleName(title);
    auto* row = paddedRow(this, {16, 12, 12, 12}, 14);
    auto* badge = passive(new QLabel(this));
    badge->setPixmap(
        TilePainter::leadBadge(icon, color, kSummaryCircle, kSummaryIcon, devicePixelRatioF()));
    row->addWidget(badge);
    QVBoxLayout* texts = addTextColumn(row);
    auto* heading = passive(fontLabel(title, theme.font(16, 600), this));
    texts->addWidget(heading);
    m_value = passive(namedLabel(QStringLiteral("summaryValue_") + title, theme.font(14), this));
    m_value->setWordWrap(true);
    texts->addWidget(m_value);
    auto* chevron = passive(
        iconOnlyLabel(QStringLiteral("chevron_right"), theme.scheme.onSurfaceVariant, 22, this));
    row->addWidget(chevron);
    // Runs after the labels are made because it writes to m_value, and gives the empty line its
    // ordinary ink.
    setValue(QString(), false);
}

void SummaryCard::setValue(const QString& value, bool warning)
{
    m_warning = warning;
    m_value->setText(value);
    const auto& scheme = AppTheme::current().scheme;
    GroundCard::ink(m_value, warning ? scheme.error : scheme.onSurface);
}

QString SummaryCard::value() const
{
    return m_value->text();
}

void SummaryCard::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before the base paints: a widget takes one active painter at
        // a time, and the base may open its own.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath ground;
        ground.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(ground, AppTheme::current().scheme.surfaceContainerLow);
    }
    // The hover tint of the row, over the card.
    TapRow::paintEvent(event);
}
