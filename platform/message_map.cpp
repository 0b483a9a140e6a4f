#include "platform/message_map.h"

// The end of every map's chain: nothing handles the message.
bool CCmdTarget::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result) *result = 0;
  return false;
}
