// The hand-off in a build without threads (the page's): every batch consumed
// on the producer's thread, however many consumers were asked for.
#include <utility>

#include "system/handoff_form.h"

std::unique_ptr<HandoffForm> HandoffFormFor(std::size_t, unsigned, HandoffConsume consume, HandoffDeliver deliver) {
  return OneThreadForm(std::move(consume), std::move(deliver));
}
