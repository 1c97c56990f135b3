/*
 * Builds menus from lists of PopupAction, either opened at once at a point or hung on a tool
 * button. Both ways go through addEntries(), which makes a QAction of each entry and ties its
 * callback to a context object.
 */
#include "widgets/popup_actions.h"

#include <QMenu>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

void addEntries(QMenu* menu, QObject* context, const QList<PopupAction>& actions)
{
    for (const PopupAction& entry : actions) {
        QAction* action = entry.icon.isNull() ? menu->addAction(entry.label)
                                              : menu->addAction(entry.icon, entry.label);
        action->setObjectName(entry.name);
        // The connection keeps its own copy of `run`, so the list may go after this call, and it
        // ends when `context` is destroyed.
        QObject::connect(action, &QAction::triggered, context, entry.run);
    }
}

}  // namespace

QMenu* popupActions(QWidget* owner, const QString& menuName, const QList<PopupAction>& actions,
                    const QPoint& globalPos)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(menuName);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addEntries(menu, owner, actions);
    // popup() returns at once, so the caller gets an open menu and must not use the pointer after
    // it closes.
    menu->popup(globalPos);
    return menu;
}

QToolButton* menuButton(QWidget* parent, const QString& name, const QString& menuName,
                        const QList<PopupAction>& actions)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIcon(
        MaterialIcons::icon(QStringLiteral("more_vert"), AppTheme::current().scheme.onSurface));
    // setMenu() takes no ownership, so the button is made the parent. This menu is opened
    // repeatedly and is not deleted on close.
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    addEntries(menu, button, actions);
    button->setMenu(menu);
    return button;
}
