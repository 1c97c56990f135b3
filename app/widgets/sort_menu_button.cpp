/*
 * Opens a menu of the labels under the button at each click and reports the chosen index through
 * optionSelected(). A choice leaves m_selected alone: until the owner calls setSelectedIndex(),
 * the next menu still checks the old entry.
 */
#include "widgets/sort_menu_button.h"

#include <QMenu>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

SortMenuButton::SortMenuButton(QStringList labels, int selectedIndex, QWidget* parent)
    : QToolButton(parent), m_labels(std::move(labels)), m_selected(selectedIndex)
{
    setObjectName(QStringLiteral("sortMenuButton"));
    setToolTip(QStringLiteral("Sırala"));
    setIcon(
        MaterialIcons::icon(QStringLiteral("sort"), AppTheme::current().scheme.onSurfaceVariant));
    setIconSize(QSize(24, 24));
    connect(this, &QToolButton::clicked, this, &SortMenuButton::showMenu);
}

void SortMenuButton::showMenu()
{
    const AppThemeData& theme = AppTheme::current();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sortMenu"));
    // The menu frees itself when it closes, and m_menu, a QPointer, then turns null on its own.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QIcon check = MaterialIcons::icon(QStringLiteral("check"), theme.scheme.primary, 18);
    // A transparent icon of the check mark's size keeps the labels of unchecked entries in line
    // with the checked one.
    QPixmap blank(18, 18);
    blank.fill(Qt::transparent);
    QAction* selected = nullptr;
    for (int i = 0; i < m_labels.size(); ++i) {
        QAction* action = menu->addAction(i == m_selected ? check : QIcon(blank), m_labels[i]);
        action->setObjectName(QStringLiteral("sortOption_%1").arg(i));
        action->setIconVisibleInMenu(true);
        if (i == m_selected) {
            selected = action;
        }
        connect(action, &QAction::triggered, this, [this, i] { emit optionSelected(i); });
    }
    m_menu = menu;
    menu->popup(mapToGlobal(QPoint(0, height())));
    // An index outside the labels matches no entry, so none is highlighted.
    if (selected) {
        menu->setActiveAction(selected);
    }
}
