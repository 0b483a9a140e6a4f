/*
 * Describes the pay link's format as JSON, walking the pay item table once so that the fields come
 * out in the table's order.
 */
#include "web/pay_link.h"

#include "core/pay_items.h"
#include "resources/entry_fields.h"
#include "web/json_writer.h"

namespace {

constexpr char kMarker[] = "pay";
// The first format: the eleven entry fields' texts as typed.
constexpr int kVersion = 1;

}  // namespace

std::string PayLinkFieldsJson() {
  JsonWriter json;
  json.Open('{');
  json.Key("marker").Text(kMarker);
  json.Key("version").Integer(kVersion);
  json.Key("fields").Open('[');
  for (const PayItem& item : kPayItemTable) {
    // Close leaves the writer due a comma, so the next item's Open writes it: two items give
    // [{...},{...}].
    json.Open('{').Key("key").Text(item.key).Key("control").Integer(EntryFieldOf(item.item)).Close('}');
  }
  json.Close(']');
  json.Close('}');
  return json.text();
}
