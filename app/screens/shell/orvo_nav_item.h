#pragma once

#include <QColor>
#include <QString>

// One item of the narrow layout's bottom bar.
struct OrvoNavItem {
    QString outlinedIcon;
    QString filledIcon;
    QColor color;
    QString label;
};
