#pragma once

#include <QString>

// How a program update hands over from the running program to the new one. The running program
// keeps its own copy in "old" and leaves a mark there; the new program, once it runs, takes the
// mark. A new program that ends or stays silent without taking it is ended and the running one is
// put back. Each mark moves by one rename, so exactly one side wins it.
namespace ProgramHandover {
// How long a new program has to show that it runs. A real one does so within a few seconds, even
// on a slow computer scanning a new file.
constexpr int kShowLimitMs = 30000;

enum class Outcome {
    Runs, // the new program took the mark: the update stands
    NotStarted, // the file did not start at all
    Ended, // it ended before it took the mark
    Silent, // it did not take the mark in time, and was ended
    NoMark, // the mark could not be made in "old": nothing was started
};

// The running program's side, once its event loop has ended and its lock is released: starts
// program and waits for it. After any outcome but Runs the new program is no longer running and
// the mark says "being undone" until undone().
Outcome startAndAwait(const QString& program);
// The running program is back in its place: later starts may remove "old" again. Not called when it
// could not be put back, so that its copy in "old" is kept.
void undone();

// The new program's side at start. True when a handover waits for this program: it takes the mark at
// the first turn of the event loop (its first window up) and then runs removeFolders; when the
// running program gave up meanwhile, this program ends instead.
bool confirmOnceRunning(void (*removeFolders)(bool withOld));
// Whether this program is the new program a handover waits for (known once confirmOnceRunning ran).
bool awaitedHere();
// An update is being undone, or its running program could not be put back: "old" holds it.
bool oldFolderHeld();

// One rename that replaces to where it exists (rename(2); MoveFileEx on Windows), never a removal
// followed by a rename.
bool moveOver(const QString& from, const QString& to);
} // namespace ProgramHandover
