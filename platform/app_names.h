// Internal to the platform: the start-up's last step before the first window.
#pragma once

// Gives the application object, when there is one, its names from the executable's
// path: AppNameFromPath and HelpFileFromPath.
void SetAppNamesFromExecutable(const char* path);
