#pragma once

#include <QString>

// The department texts of user accounts and their labels on the user screens.
class Department {
public:
    static inline const QString muhasebe = QStringLiteral("muhasebe");
    static inline const QString ik = QStringLiteral("ik");
    static inline const QString santiye = QStringLiteral("santiye");
    static inline const QString isg = QStringLiteral("isg");
    static inline const QString satinalma = QStringLiteral("satinalma");

    // The label of a known department; any other text comes back unchanged.
    static QString label(const QString& department);
};
