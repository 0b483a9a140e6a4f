// Files opened as Explorer opens them. The Win32 backend's; the other backends
// define none (nothing built for them opens a file it wrote).
#pragma once

// Opens the file `path` (UTF-8) with the program the system has for its type,
// as a double click on it in Explorer does, and does not wait for it. False
// when the system has no such program or it could not be started (the
// system may say so itself).
bool OpenWithShell(const char* path);

// Opens a window of Explorer on the folder that holds the file `path` (UTF-8),
// the file selected, and does not wait for it. False when Explorer could not
// be started.
bool ShowInFolder(const char* path);
