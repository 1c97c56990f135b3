#pragma once

#include <QStringList>

// The parts of the program that are loaded only after its first frame (the code that needs
// the document, archive and chart libraries; they sit in "parts" beside this library). Every
// part is loaded before any of its code can be called: after the first frame, and before
// start-up itself does something that needs one (the office server, an automatic backup).
class PartLoader {
public:
    // The parts' names, in loading order.
    static QStringList names();
    // Loads every part that is not loaded yet; throws AppError naming the first part that
    // could not be loaded and why.
    static void loadAll();
    static bool isLoaded();
};
