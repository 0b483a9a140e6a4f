#pragma once
// A run's new file removed when the user interrupts the run: an interrupted
// run leaves nothing beside its target.

#include <string>

// From now on, the user's interrupt (Ctrl+C, a terminal closed, kill) removes
// the file `name` (UTF-8) and then ends the process as the signal would have.
// One file per process: a later call names another. A name longer than any
// the system takes (32,767 characters) is not kept. Cannot fail.
void RemoveWhenInterrupted(const std::string& name);

// The interrupt removes nothing any more: the file took its place, or is gone.
void KeepWhenInterrupted();
