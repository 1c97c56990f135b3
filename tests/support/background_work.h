#pragma once

// Waits until the reads and the work a test started off the window's thread have ended: the
// database's reading threads, the worker threads and the search's. A test tears down nothing
// that one of them still uses (the clock, the stores, the database, its home folder) before
// this; TestEnvironment and FakeClock call it before they take theirs away.
void waitForBackgroundWork();
