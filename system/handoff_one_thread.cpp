// The hand-off on the producer's thread: each batch consumed and delivered
// inside Pass, so that nothing is in hand once Pass returns, one batch serves
// and Fill never waits.
#include <atomic>
#include <utility>

#include "system/handoff_form.h"

namespace {

class OnOneThread final : public HandoffForm {
 public:
  OnOneThread(HandoffConsume consume, HandoffDeliver deliver)
      : consume_(std::move(consume)), deliver_(std::move(deliver)) {}

  std::optional<std::size_t> Fill() override {
    if (stopped_) return std::nullopt;
    return 0;
  }
  void Pass() override {
    if (stopped_) return;
    consume_(0, 0);
    // A stop from inside `consume` leaves its batch undelivered, as on threads.
    if (deliver_ && !stopped_) deliver_(0);
  }
  bool Drain() override { return !stopped_; }
  void Stop() override { stopped_ = true; }
  bool stopped() const override { return stopped_; }
  unsigned consumers() const override { return 0; }

 private:
  HandoffConsume consume_;
  HandoffDeliver deliver_;
  std::atomic<bool> stopped_ = false;  // a thread besides the producer's may stop it too
};

}  // namespace

std::unique_ptr<HandoffForm> OneThreadForm(HandoffConsume consume, HandoffDeliver deliver) {
  return std::make_unique<OnOneThread>(std::move(consume), std::move(deliver));
}
