// The link's entry for the page's script (web/pay_link.js), exported from the
// program's wasm by name (TALVESK_WEB_EXPORTS).

#include <string>

#include "web/pay_link.h"

// PayLinkFieldsJson as a zero-terminated UTF-8 text that lives as long as the
// module. Never fails.
extern "C" const char* talvesk_pay_link_fields() {
  static const std::string fields = PayLinkFieldsJson();
  return fields.c_str();
}
