// The numbers of the platform's own strings.
#pragma once

#include "platform/win_types.h"

inline constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 0xF107;
