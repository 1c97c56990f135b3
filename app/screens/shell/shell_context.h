#pragma once

#include <QList>

#include <functional>

#include "models/employee.h"

class AppState;

// What the home shell reads from the app-wide state: the persons, for the drop import's
// check and plan, and the state itself for the pages that work on it (none leaves those
// pages as placeholders). The owner of that state also calls HomeShell::refresh on every
// change.
struct ShellContext {
    std::function<QList<Employee>()> persons;
    AppState* state = nullptr;
};
