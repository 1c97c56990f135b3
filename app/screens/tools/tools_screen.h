#pragma once

#include "screens/shell/shell_page.h"

// "Araçlar": the helpers that belong to no business list, one card each; a card opens its
// tool on the nearest page stack, beside the sidebar in the wide layout.
class ToolsScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ToolsScreen(QWidget* parent = nullptr);
};
