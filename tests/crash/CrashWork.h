// One program of the kill-and-reopen runs: it opens the project and changes records and files of
// every category at random, as a user at work would, until it is killed.
#pragma once

#include <QString>

namespace dt::crash {

// The program's environment: the install folder, the master hooks and the engine.
void StartEngine();
void StopEngine();

// Works on the project until killed; "ready" on standard output once the project is open.
// `categories` (comma-separated keys) keeps the work to some categories; empty: all.
void Work(const QString &project, const QString &logPath, const QString &who, const QString &categories);

} // namespace dt::crash
