/*
 * Shows one help topic as numbered steps and can lead the user on to the screen it concerns. The
 * constructor lays out the card and adds a button when the topic has a route. A press on that
 * button runs goOrShow(), which closes the sheet, asks the sidebar to navigate, and then either
 * reports failure in a snack bar or hands over to the spotlight service. The topic is held as a
 * copy, so it does not depend on the caller's object still existing at the press.
 */
#include "screens/help/help_topic_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/help/spotlight_service.h"
#include "services/sidebar_bridge.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_card.h"
#include "theme/material_icons.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/snack_bar.h"
#include "widgets/variant_button.h"

const QString HelpTopicSheet::kUnreachableMessage =
    QStringLiteral("Bu ekrana Pano üzerinden ulaşabilirsiniz.");

HelpTopicSheet::HelpTopicSheet(const HelpTopic& topic, QWidget* context)
    : BarrierDialog(context), m_topic(topic), m_context(context)
{
    setObjectName(QStringLiteral("helpTopicSheet"));
    const AppThemeData& theme = AppTheme::current();

    QVBoxLayout* column = paddedColumn(card(), {20, 20, 20, 20}, 12);
    auto* header = new QHBoxLayout;
    header->addWidget(
        iconOnlyLabel(QStringLiteral("help_outline"), theme.scheme.primary, 24, this));
    auto* title =
        namedLabel(QStringLiteral("helpTopicTitle"), theme.titleMedium(), this, topic.title);
    title->setWordWrap(true);
    header->addWidget(title, 1);
    column->addLayout(header);

    for (int i = 0; i < topic.steps.size(); ++i) {
        auto* row = new QHBoxLayout;
        QLabel* number =
            centredLabel(QString::number(i + 1), QStringLiteral("helpStepNumber"), this);
        number->setFixedSize(24, 24);
        // A radius of 12 on the fixed 24 by 24 label makes the badge a full circle.
        number->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: "
                                             "12px; font-weight: 600; }")
                                  .arg(theme.scheme.primary.name(), theme.scheme.onPrimary.name()));
        // Pinned to the top so the number stays beside the first line when a step wraps.
        row->addWidget(number, 0, Qt::AlignTop);
        auto* text = wrappedLabel(topic.steps.at(i), this, QStringLiteral("helpStepText"));
        row->addWidget(text, 1);
        column->addLayout(row);
    }

    // Without a route m_goButton stays null, so goOrShow() can rely on a route being set.
    if (!topic.route.isEmpty()) {
        const bool show = !topic.spotlightKey.isEmpty();
        m_goButton =
            variantButton(QStringLiteral("helpGoButton"), QStringLiteral("filled"), this,
                          show ? QStringLiteral("Bana Göster") : QStringLiteral("Ekrana Git"),
                          MaterialIcons::icon(show ? QStringLiteral("center_focus_strong")
                                                   : QStringLiteral("arrow_forward"),
                                              theme.scheme.onPrimary, 20));
        m_goButton->setDefault(true);
        column->addWidget(m_goButton);
        connect(m_goButton, &QPushButton::clicked, this, &HelpTopicSheet::goOrShow);
    }
}

HelpTopicSheet* HelpTopicSheet::showOver(QWidget* context, const HelpTopic& topic)
{
    return openOwned(new HelpTopicSheet(topic, context));
}

QRect HelpTopicSheet::cardRect(const QSize& area) const
{
    return fittedSheetRect(area);
}

void HelpTopicSheet::goOrShow()
{
    // accept() may end the sheet's life, so everything needed afterwards is copied into locals
    // first; no member may be read below it.
    const HelpTopic topic = m_topic;
    // Guarded, because navigating may destroy this widget; the failure message is then left out.
    QPointer<QWidget> anchor = m_context ? m_context : parentWidget();
    accept();
    if (!SidebarBridge::tryNavigate(topic.route)) {
        if (anchor) {
            SnackBar::show(anchor, kUnreachableMessage);
        }
        return;
    }
    // The sheet is gone by now; the widget it was opened over outlives it.
    if (!topic.spotlightKey.isEmpty()) {
        // A topic without a spotlight message of its own shows its title in the bubble.
        SpotlightService::show(
            anchor, topic.spotlightMessage.isEmpty() ? topic.title : topic.spotlightMessage,
            topic.spotlightKey);
    }
}
