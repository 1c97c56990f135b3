/*
 * Builds a chip's widgets once, in the constructor, and does not change them afterwards. The head
 * line holds icon and label, the value stands below it, and an extra line and a chevron are added
 * only when asked for. The two label widgets are the only store of the texts, so label() and
 * value() read them back from there.
 */
#include "screens/cari/summary_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"

SummaryChip::SummaryChip(const QString& icon, const QString& label, const QString& value,
                         const QString& extra, const QColor& tone, bool tappable, QWidget* parent)
    : TapRow(parent)
{
    setTappable(tappable);
    const QColor border = withAlpha(tone, 0.35);
    const QColor fill = withAlpha(tone, 0.08);
    // HexArgb is needed for the see-through look: it writes the colour as #AARRGGBB, while plain
    // name() drops the alpha and both border and fill would be painted solid.
    setStyleSheet(QStringLiteral("SummaryChip { border: 1px solid %1; border-radius: 10px; "
                                 "background: %2; }")
                      .arg(border.name(QColor::HexArgb), fill.name(QColor::HexArgb)));
    auto* row = paddedRow(this, QMargins(10, 8, 10, 8));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->addWidget(passive(iconOnlyLabel(icon, tone, 16, this)));
    m_label = passive(new QLabel(label, this));
    GroundCard::ink(m_label, tone);
    head->addWidget(m_label, 1);
    column->addLayout(head);
    m_value = passive(namedLabel(QStringLiteral("chipValue"), this, value));
    QFont big = m_value->font();
    big.setBold(true);
    m_value->setFont(AppThemeData::scaled(big, 1.2));
    column->addWidget(m_value);
    // Without an extra text no label is made, so the column ends at the value.
    if (!extra.isEmpty()) {
        auto* small = passive(namedLabel(QStringLiteral("chipExtra"), this, extra));
        QFont font = small->font();
        small->setFont(AppThemeData::scaled(font, 0.85));
        column->addWidget(small);
    }
    row->addLayout(column);
    if (tappable) {
        row->addWidget(passive(iconOnlyLabel(QStringLiteral("chevron_right"), tone, 18, this)));
    }
}

QString SummaryChip::label() const
{
    return m_label->text();
}

QString SummaryChip::value() const
{
    return m_value->text();
}
