/*
 * Builds a page as a bar, with a back arrow and a title, over a body layout that takes the
 * remaining height. The constructor leaves the arrow hidden; showEvent() decides whether it
 * appears from the page's place in its PageStack, and changeEvent() has its icon drawn again in
 * the theme's colour.
 */
#include "widgets/shell_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"

ShellPage::ShellPage(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title), m_body(new QVBoxLayout)
{
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* column = edgeColumn(this, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 8);
    bar->setSpacing(8);
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("pageBack"));
    back->setAutoRaise(true);
    back->hide();
    connect(back, &QToolButton::clicked, this, [this] { PageStack::closeOwn(this); });
    // Set before paintBackArrow(), which puts the icon on m_back.
    m_back = back;
    paintBackArrow();
    bar->addWidget(back);
    auto* heading = namedLabel(QStringLiteral("pageTitle"), theme.appBarTitle(), this, title);
    bar->addWidget(heading);
    bar->addStretch();
    column->addLayout(bar);
    m_body->setContentsMargins(16, 0, 16, 16);
    column->addLayout(m_body, 1);
}

void ShellPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a page above another one can go back; a destination's first page cannot.
    PageStack* stack = PageStack::of(this);
    // Decided at each show, since the constructor runs before the page has its place in a stack:
    // index 0 or no stack hides the arrow, index 1 shows it.
    m_back->setVisible(stack && stack->indexOf(this) > 0);
}

void ShellPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A theme switch reaches the page as a palette or style change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        paintBackArrow();
    }
}

void ShellPage::paintBackArrow()
{
    const QColor color = AppTheme::current().scheme.onSurface;
    // One theme switch can send several change events; the icon is drawn only when the colour
    // differs from the last one. m_backColor starts at 0, transparent black, so the constructor's
    // call draws an opaque colour.
    if (color.rgba() == m_backColor) {
        return;
    }
    m_backColor = color.rgba();
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), color, 22));
}
