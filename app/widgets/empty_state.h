#pragma once

#include <QWidget>

// What an empty list shows: a cut-corner tile with an icon, a title, a message and, when
// given, an action button. Centred in the space it gets.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    // `iconName` is a Material icon name; `action` (optional) is taken over. Named `name`, where
    // a page tells its empty state apart.
    EmptyState(const QString& iconName, const QString& title, const QString& message,
               QWidget* action = nullptr, QWidget* parent = nullptr,
               const QString& name = QStringLiteral("emptyState"));
};
