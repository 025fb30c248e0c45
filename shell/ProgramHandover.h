#pragma once

#include <QString>

// How a program update hands over from the running program to the new one. The new program is
// staged beside the running one under another name and started from there; the running program
// leaves a mark in "old" that names it, and waits. The new program takes the mark once its event
// loop runs, and only then takes the program's name, in one rename over it. So the program's name
// holds the running program or one that has shown that it runs, whichever side ends when. A new
// program that ends or stays silent without taking the mark is ended, and the running one goes on.
// Each mark moves by one rename, so exactly one side wins it.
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

// Where a new program bound for place waits to show that it runs: beside it, under another name.
QString stagedPath(const QString& place);
// The place a staged new program takes once it has shown that it runs.
QString placeOf(const QString& staged);

// The running program's side, once its event loop has ended and its lock is released: starts the
// staged program and waits for it. After any outcome but Runs the new program is no longer running
// and the mark says "given up" until undone().
Outcome startAndAwait(const QString& program);
// The running program goes on after an update it gave up.
void undone();

// The new program's side at start, once it holds the single-instance lock. True when a handover
// waits for this program: it takes the mark at the first turn of the event loop (its first window
// up), then the program's name, and then runs removeFolders; when the running program gave up
// meanwhile, this program ends instead.
bool confirmOnceRunning(void (*removeFolders)(bool withOld));
// Whether this program is the new program a handover waits for (known once confirmOnceRunning ran).
bool awaitedHere();
// A handover is under way: the running program that made the mark still waits for its new program,
// so "old" and the staged program stay.
bool oldFolderHeld();
// Removes a staged new program that no handover waits for any more (its update was given up, or a
// side of it was ended before it finished).
void removeLeftovers();
// This program's file: where it started, or the program's name once it took it.
QString programFile();

// One rename that replaces to where it exists (rename(2); MoveFileEx on Windows), never a removal
// followed by a rename.
bool moveOver(const QString& from, const QString& to);

// Test builds only: hook runs at each step of a handover, with the step's name ("staged",
// "mark-made", "before-mark", "mark-taken", "place-taken"). The program as shipped sets none.
void setStepHook(void (*hook)(const char* step));
void step(const char* name);
} // namespace ProgramHandover
