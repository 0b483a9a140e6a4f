#pragma once
// The link that carries the month's pay items: which of the window's fields
// are the entry fields, and the names they go by in the address's fragment.
// The page's script (web/pay_link.js) writes and reads the fragment; this says
// what it holds, so that the page never lists the window's controls itself.

#include <string>

// The fragment's format, as one JSON object:
//   {"marker": "pay", "version": 1, "fields": [{"key", "control"}, ...]}
// A link's fragment is "pay=1" (marker=version) followed by "&key=text" for each
// entry field that holds a text, in the pay items' order, keys and texts
// encoded as a form's are (application/x-www-form-urlencoded). The keys are
// the pay items' machine names (wages, housing_fund, ...), which never change;
// "control" is the field's control number. A later format gets a higher
// version; keys a version does not know are left alone. Never fails.
std::string PayLinkFieldsJson();
