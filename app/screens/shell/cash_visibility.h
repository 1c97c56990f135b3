#pragma once

#include <QString>

// Whether "kasa" and "satis" are listed: the module must be on, and then a client of the office
// server needs the owner role or the accounting department, while this machine's own view
// follows the local user's rights.
class CashVisibility {
public:
    static bool showCash();
    static bool showSatis();
    static bool isListed(const QString& moduleId);
};
