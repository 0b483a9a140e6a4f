// Everything the program's windows and application object use from the platform.
#pragma once

#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/message_map.h"
#include "platform/resources.h"
#include "platform/winapp.h"
#include "platform/win_types.h"
#include "platform/wnd.h"
