// The hand-off on threads of its own: one mutex holds the counts of batches
// passed, begun and delivered, which say where every batch is, and which of
// those begun are consumed.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "system/handoff_form.h"

namespace {

class OnThreads final : public HandoffForm {
 public:
  OnThreads(std::size_t slots, HandoffConsume consume, HandoffDeliver deliver)
      : slots_(slots), consume_(std::move(consume)), deliver_(std::move(deliver)), consumed_(slots, false) {}
  ~OnThreads() override {
    Stop();
    for (std::thread& thread : threads_) thread.join();
  }

  // Starts up to `consumers` threads, as many as the system gives; false
  // with none.
  bool Start(unsigned consumers) {
    try {
      for (unsigned consumer = 0; consumer < consumers; ++consumer)
        threads_.emplace_back(&OnThreads::Consume, this, consumer);
    } catch (const std::system_error&) {
    }
    return !threads_.empty();
  }

  std::optional<std::size_t> Fill() override {
    std::unique_lock lock(mutex_);
    // Batch `passed_` goes where batch `passed_ - slots_` was, once delivered.
    room_.wait(lock, [&] { return stopped_ || passed_ - delivered_ < slots_; });
    if (stopped_) return std::nullopt;
    return passed_ % slots_;
  }
  void Pass() override {
    {
      const std::lock_guard lock(mutex_);
      if (stopped_) return;
      ++passed_;
    }
    work_.notify_all();
  }
  bool Drain() override {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return stopped_ ? busy_ == 0 : delivered_ == passed_; });
    return !stopped_;
  }
  void Stop() override {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    room_.notify_all();
    work_.notify_all();
  }
  bool stopped() const override { return stopped_; }
  unsigned consumers() const override { return static_cast<unsigned>(threads_.size()); }

 private:
  // A consumer's thread, until stopped: the next batch begun and consumed;
  // then, if no other consumer is delivering, every consumed batch from the
  // oldest on delivered, as far as the first still being consumed (whose
  // consumer then goes on from there). No consumer waits for another's
  // batch: it takes the next batch instead.
  void Consume(unsigned consumer) {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [&] { return stopped_ || begun_ < passed_; });
      if (stopped_) return;
      const std::size_t batch = begun_++;
      ++busy_;
      lock.unlock();
      consume_(batch % slots_, consumer);
      lock.lock();
      consumed_[batch % slots_] = true;
      if (!delivering_) {
        delivering_ = true;
        while (!stopped_ && delivered_ < begun_ && consumed_[delivered_ % slots_]) {
          const std::size_t slot = delivered_ % slots_;
          if (deliver_) {
            lock.unlock();
            deliver_(slot);
            lock.lock();
          }
          consumed_[slot] = false;
          ++delivered_;
          room_.notify_all();
        }
        delivering_ = false;
      }
      --busy_;
      room_.notify_all();  // the end of a call, which a stopped Drain waits for
    }
  }

  const std::size_t slots_;
  const HandoffConsume consume_;
  const HandoffDeliver deliver_;
  std::mutex mutex_;
  std::condition_variable room_, work_;  // the producer waits on room_, the consumers on work_
  std::size_t passed_ = 0, begun_ = 0, delivered_ = 0;  // batches so far
  std::vector<char> consumed_;                          // a slot's batch consumed, not yet delivered
  bool delivering_ = false;                             // a consumer delivers
  unsigned busy_ = 0;                                   // consumers inside `consume` or `deliver`
  std::atomic<bool> stopped_ = false;  // set under the mutex, read without it by stopped()
  std::vector<std::thread> threads_;  // last: started once the rest is there
};

}  // namespace

std::unique_ptr<HandoffForm> HandoffFormFor(std::size_t slots, unsigned consumers, HandoffConsume consume,
                                            HandoffDeliver deliver) {
  if (consumers > 0) {
    auto threads = std::make_unique<OnThreads>(slots, consume, deliver);
    if (threads->Start(consumers)) return threads;
  }
  return OneThreadForm(std::move(consume), std::move(deliver));
}
