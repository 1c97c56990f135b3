#pragma once

#include "widgets/shell_page.h"

// What a destination of a switched-off module opens: the module's name, a lock and the way to
// the program-management screen, where the module is switched on again.
class SwitchedOffPage : public ShellPage {
    Q_OBJECT
public:
    explicit SwitchedOffPage(const QString& moduleLabel, QWidget* parent = nullptr);
};
