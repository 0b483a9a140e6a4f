/*
 * Compares only the primary language, so zh-CN and zh-TW both count.
 */
#include "system/user_language.h"

#include <windows.h>

bool UserReadsChinese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }
