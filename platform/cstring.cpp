/*
 * Fills a CString from the string resources.
 */
#include "platform/cstring.h"

#include "platform/resources.h"

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringResource(id);
  // std::string must not be assigned a null pointer.
  text_ = text ? text : "";
  return text != nullptr;
}
