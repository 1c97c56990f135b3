#pragma once

// The parts of the program that are loaded only after its first frame (the code that needs
// the document, archive, chart, network and barcode libraries; they sit in "parts" beside
// this library). Every part is loaded before any of its code can be called: after the first
// frame, or before it when start-up itself needs one (an office server, a client, a due
// automatic backup).
class PartLoader {
public:
    // Loads every part, in the order of the build's list, unless they are loaded already;
    // throws AppError naming the first part that could not be loaded and why.
    static void loadAll();
    // Loads the next part in that order; true once every part is loaded. Throws as loadAll.
    static bool loadNext();
};
