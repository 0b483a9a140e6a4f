#pragma once
// The hand-off (system/handoff.h) in the batches' numbers, 0 to batches - 1,
// in its two forms: on threads of its own, which native builds have, and on
// the producer's thread, which every build has and one without threads (the
// page's) has alone. Each keeps the promises handoff.h gives.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

using HandoffConsume = std::function<void(std::size_t slot, unsigned consumer)>;
using HandoffDeliver = std::function<void(std::size_t slot)>;

class HandoffForm {
 public:
  virtual ~HandoffForm() = default;
  // The next batch, lent to the producer until Pass.
  virtual std::optional<std::size_t> Fill() = 0;
  virtual void Pass() = 0;
  virtual bool Drain() = 0;
  virtual void Stop() = 0;
  // Whether stopped; from any thread, as cheap as an atomic load.
  virtual bool stopped() const = 0;
  virtual unsigned consumers() const = 0;
};

// The form on the producer's thread (handoff_one_thread.cpp).
std::unique_ptr<HandoffForm> OneThreadForm(HandoffConsume consume, HandoffDeliver deliver);

// The build's form: on threads where the build has them and the system gives
// at least one of the `consumers` asked for (handoff_threads.cpp), otherwise
// on one thread, as always in a build without threads (handoff_no_threads.cpp).
std::unique_ptr<HandoffForm> HandoffFormFor(std::size_t slots, unsigned consumers, HandoffConsume consume,
                                            HandoffDeliver deliver);
