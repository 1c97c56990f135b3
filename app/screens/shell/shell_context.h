#pragma once

#include <QList>

#include <functional>

#include "models/employee.h"

class AppState;

// What the home shell reads from the app-wide state: the persons, for the drop import's
// check and plan. The owner of that state also calls HomeShell::refresh on every change.
struct ShellContext {
    std::function<QList<Employee>()> persons;
    // The state the destination screens read and write through; none in shell-only use.
    AppState* state = nullptr;
};
