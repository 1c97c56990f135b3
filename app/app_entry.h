#pragma once

#include <QStringList>

class QMainWindow;

// The contract between the host program and the application library it loads.
struct OrvantaHostContext {
    int apiVersion = 1;
    // The program's one top-level window; hidden until the application has drawn into it.
    QMainWindow* window = nullptr;
    // The command-line arguments after the program name, in order.
    QStringList arguments;
};

// Returns 0 when the application is set up and the host may run its event loop.
using OrvantaEntryFunction = int (*)(OrvantaHostContext*);
inline constexpr const char* kOrvantaEntrySymbol = "orvantaMain";
inline constexpr int kOrvantaHostApiVersion = 1;
