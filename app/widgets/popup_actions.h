#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QMenu;
class QPoint;
class QToolButton;
class QWidget;

// One entry of a card's menu: its text, its objectName, what it does, and its icon where it has
// one.
struct PopupAction {
    QString label;
    QString name;
    std::function<void()> run;
    QIcon icon = {};
};

// The menu of a card, named `menuName`, opened at `globalPos`: each entry runs while `owner`
// lives, and the menu is deleted once it closes.
QMenu* popupActions(QWidget* owner, const QString& menuName, const QList<PopupAction>& actions,
                    const QPoint& globalPos);

// The "more_vert" button at the end of a page's head, named `name`, whose menu, named
// `menuName`, holds `actions`.
QToolButton* menuButton(QWidget* parent, const QString& name, const QString& menuName,
                        const QList<PopupAction>& actions);
