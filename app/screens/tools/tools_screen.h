#pragma once

#include "widgets/shell_page.h"

class AppState;

// "Araçlar": the helpers that belong to no business list, one card each; a card opens its
// tool on the nearest page stack, beside the sidebar in the wide layout. The PDF tools hand
// what they make to the archive through the app state, when there is one.
class ToolsScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ToolsScreen(AppState* state = nullptr, QWidget* parent = nullptr);
};
