#pragma once

class QThread;

// Qt loads its image format plugins at the first picture read from a file or from memory (the
// search field's clear button is one): some 15 to 40 ms of finding, mapping and binding
// libraries. The program has them loaded on a thread aside after its first frame, so that the
// first page to show a picture does not hold the window for them.
namespace ImageReaders {

// Starts the loading on a thread of its own, which deletes itself when done; the thread is
// returned for a caller that waits for it.
QThread* loadAside();

}  // namespace ImageReaders
