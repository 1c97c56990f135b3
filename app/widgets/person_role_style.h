#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// How a person's role is shown: the chip and badge label and its colour. Any role text other
// than the customer, supplier and other roles reads as a worker.
class PersonRoleStyle {
public:
    // The four roles in the order the chips show them.
    static const QStringList& roles();
    static QString label(const QString& role);
    static QColor color(const QString& role);
    // The label in the role colour on a 14 % tint of it, 11 pt semi-bold.
    static QString badgeStyleSheet(const QString& role);
};
