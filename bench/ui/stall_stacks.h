#pragma once

#include <QtGlobal>

// What the window's thread is doing while its loop stalls: with ORVANTA_BENCH_STALL_STACKS=<ms>,
// a watching thread interrupts the window's thread every few milliseconds of a stall longer
// than <ms> and prints its stack to stderr, with where the kernel holds it (wchan) and how long
// it ran and waited for a processor meanwhile. The stack comes when the thread next runs: one
// that was busy shows its work, one that waited for a processor shows where it resumed. The stack's
// lines name the module and the offset in it: `addr2line -f -C -e <module> <offset>` gives the
// function. Reading it takes time: read no figures from a run that prints stacks.
namespace StallStacks {

// Starts watching, on the window's thread, when the variable is set.
void startIfAsked();
// Stops watching until the next start.
void stop();
// Called by the loop's ticks: the loop is turning.
void tick();

}  // namespace StallStacks
