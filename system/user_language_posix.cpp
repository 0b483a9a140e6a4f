/*
 * The first non-empty locale variable decides: LC_ALL=C gives false even when LANG is zh_CN.UTF-8.
 */
#include "system/user_language.h"

#include <cstdlib>
#include <string_view>

bool UserReadsChinese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::string_view(value).starts_with("zh");
  }
  return false;
}
