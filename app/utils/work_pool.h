#pragma once

class QThreadPool;

// The threads of the program's own background work: reads handed aside, PDFs, CSVs,
// thumbnails, values let go. Never Qt's global pool: QPainter splits its larger fills over
// that pool and the window's thread waits for them, so our work queued there held up painting.
namespace WorkPool {

// The pool; made on first use and kept for the run.
QThreadPool& instance();
// At most this many of our jobs run at once: one core stays for the window's thread and
// the painting helpers.
int maxThreads();

}  // namespace WorkPool
