/*
 * Builds a tappable row for one document: an icon, a text column and a two-line state with the
 * date. The caller decides through the expired flag whether it reads as run out or running out;
 * the tile compares no dates itself. That flag also picks the colour shared by icon and state.
 */
#include "screens/dashboard/expiry_tile.h"

#include <QLabel>
#include <QVBoxLayout>

#include "screens/dashboard/dashboard_card.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/document_file_actions.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/text_column.h"

ExpiryTile::ExpiryTile(const DueDocument& document, bool expired, const QString& personName,
                       QWidget* parent)
    : TapCard(parent), m_document(document)
{
    setObjectName(QStringLiteral("expiryTile"));
    // The handler works on the member copy, since the constructor's reference may be gone by the
    // time of a tap.
    connect(this, &TapCard::tapped, this,
            [this] { DocumentFileActions::open(this, m_document.forFileActions()); });
    setGround(10);
    const QColor color = expired ? Shade::deepOrange500 : Shade::amber800;
    auto* row = paddedRow(this, {12, 8, 12, 8});
    row->addWidget(iconOnlyLabel(expired ? QStringLiteral("error") : QStringLiteral("warning"),
                                 color, 24, this));
    QVBoxLayout* texts = addTextColumn(row);
    // An untitled document shows its type as the title, so the type then stands in both lines.
    const QString titleText = document.title.isEmpty() ? document.docType : document.title;
    auto* title = namedLabel(QStringLiteral("expiryTitle"), this);
    // The title is cut to 360 pixels whatever the tile's width; the tooltip keeps the whole text.
    title->setText(title->fontMetrics().elidedText(titleText, Qt::ElideRight, 360));
    title->setToolTip(titleText);
    auto* subtitle = namedLabel(QStringLiteral("expirySubtitle"), this,
                                personName + QStringLiteral(" · ") + document.docType);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    auto* state = namedLabel(QStringLiteral("expiryState"), this,
                             (expired ? QStringLiteral("Doldu") : QStringLiteral("Doluyor")) +
                                 QLatin1Char('\n') +
                                 TurkishFormat::formatDateMs(document.expiryDate.value_or(0)));
    state->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    state->setFont(DashboardCard::sized(state->font(), 12));
    ink(state, color);
    row->addWidget(state);
}
