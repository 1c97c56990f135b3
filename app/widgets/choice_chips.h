#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QButtonGroup;
class QLayout;
class QWidget;

// A row of exclusive choice chips: `count` checkable chips in the "chip" look, the one of id
// 0, 1, ... reading `labelOf(id)`, made in `parent`, named `namePrefix` and its id and added to
// `row`. The group, owned by `parent`, tells the chosen id.
QButtonGroup* addChoiceChips(QLayout* row, QWidget* parent, int count,
                             const std::function<QString(int)>& labelOf, const QString& namePrefix);
// The same for chips of the ids and labels given.
QButtonGroup* addChoiceChips(QLayout* row, QWidget* parent,
                             const QList<std::pair<int, QString>>& chips,
                             const QString& namePrefix);
