// Internal to the platform: icons loaded from the program's icon resources.
#pragma once

#include "platform/win_types.h"

// The icon resource `id`, loaded once and kept for the process; nullptr if none.
HICON LoadIconResource(UINT id);
