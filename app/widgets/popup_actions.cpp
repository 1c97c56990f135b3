#include "widgets/popup_actions.h"

#include <QMenu>

QMenu* popupActions(QWidget* owner, const QString& menuName, const QList<PopupAction>& actions,
                    const QPoint& globalPos)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(menuName);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const PopupAction& entry : actions) {
        QAction* action = entry.icon.isNull() ? menu->addAction(entry.label)
                                              : menu->addAction(entry.icon, entry.label);
        action->setObjectName(entry.name);
        QObject::connect(action, &QAction::triggered, owner, entry.run);
    }
    menu->popup(globalPos);
    return menu;
}
