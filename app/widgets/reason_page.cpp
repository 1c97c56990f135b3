/*
 * Stacks an optional icon and title, an empty reason label and the caller's button between two
 * stretches, then returns the page with the label, through which the caller writes the text.
 */
#include "widgets/reason_page.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "theme/app_theme.h"
#include "widgets/hint_label.h"

namespace {

constexpr int kHeadIconSize = 56;
constexpr int kHeadSpacing = 10;

}  // namespace

ReasonPage reasonPage(QWidget* parent, const QString& reasonName, QWidget* button,
                      const ReasonHead& head)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    // The stretches hold the reason and its button together in the page's middle.
    column->addStretch();
    if (!head.title.isEmpty()) {
        const AppThemeData& theme = AppTheme::current();
        column->setSpacing(kHeadSpacing);
        column->addWidget(iconOnlyLabel(head.icon, theme.scheme.error, kHeadIconSize, page), 0,
                          Qt::AlignHCenter);
        column->addWidget(fontLabel(head.title, theme.titleMedium(), page), 0, Qt::AlignHCenter);
    }
    QLabel* reason = centredLabel({}, reasonName, page);
    reason->setWordWrap(true);
    column->addWidget(reason);
    // Adding the button to the page's layout makes it the page's child, so it is deleted with the
    // page.
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return {page, reason};
}
