#pragma once
// A bounded hand-off of batches from a producing side to a consuming side,
// the one place where the program's threads meet.
//
// The producer fills a batch that the hand-off lends it (Fill, as often as
// it likes: the same batch until it is passed) and hands it on (Pass). Consumers of the hand-off's own consume each batch (`consume`)
// and then, where a `deliver` is given, put out what came of it, one batch at
// a time in the order they were passed on (`deliver`); the batch is then the
// producer's to fill again. What it promises:
//
//   - Order. `consume` is begun for the batches in the order they were
//     passed (one consumer takes them one after another; several take them
//     side by side, each batch by one of them, a consumer going on to the
//     next batch without waiting for the others), and `deliver` is called in
//     that order, never two at once (on whichever consumer's thread), each
//     after its batch's `consume` has returned. Every batch passed is
//     consumed and delivered once, unless the hand-off is stopped first.
//   - Back-pressure. There are `batches` batches in all: Fill waits while
//     every one of them is in hand (passed and not yet delivered, or with no
//     `deliver` consumed; they come back in the order they were passed), so
//     memory stays that of `batches` batches however much goes through.
//   - Cancellation. Stop, from either side (the producer's thread, a consumer
//     inside `consume` or `deliver`) or any other thread, ends the hand-off:
//     no `consume` or `deliver` begins after it (a batch passed and not yet
//     begun is dropped, one being consumed is not delivered); one that has
//     begun runs to its end, as nothing can cut it short. Every waiting call
//     returns at once: Fill with no batch, a consumer waiting for a batch,
//     and Drain (false) as soon as the calls that had begun have returned. Every later call returns at once too: Fill
//     gives no batch, Pass drops its batch, Drain is false.
//   - What one side wrote, the next sees: the producer's writes to a batch
//     before Pass by its `consume`, `consume`'s by its `deliver`, and all of
//     them by the producer once Drain returns or Fill lends the batch again;
//     nothing else is needed (no lock of the caller's own).
//
// The form is the build's. Natively the consumers are threads of the
// hand-off's own, as many as asked for and the system gives. With none
// (none asked for, none given, or a build without threads, as the page's)
// each batch is consumed and delivered on the producer's thread inside Pass,
// with every promise above kept on one thread: Fill then never waits, and
// one batch serves again and again. `consumers()` says which it is.
//
// One producer: Fill, Pass and Drain are called from one thread at a time
// (each call ended before the next begins, as after joining a thread), and
// never from inside `consume` or `deliver`. `consume` and `deliver` must not
// throw. The batches are built (default-constructed) with the hand-off.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "system/handoff_form.h"

template <class Batch>
class Handoff {
 public:
  // `consumer` is which consumer calls: 0 to consumers() - 1, the same for
  // every call one consumer thread makes (0 on the producer's thread), so
  // that each may keep state of its own.
  using Consume = std::function<void(Batch& batch, unsigned consumer)>;
  using Deliver = std::function<void(Batch& batch)>;

  // Starts the consumers: `consumers` threads (none with none, or where the
  // build or the system has no threads), over `batches` batches (at least
  // one). `deliver` may be empty.
  Handoff(std::size_t batches, unsigned consumers, Consume consume, Deliver deliver = {})
      : batches_(batches),
        form_(HandoffFormFor(
            batches, consumers,
            [this, consume = std::move(consume)](std::size_t slot, unsigned consumer) {
              consume(batches_[slot], consumer);
            },
            deliver ? HandoffDeliver([this, deliver = std::move(deliver)](std::size_t slot) { deliver(batches_[slot]); })
                    : HandoffDeliver())) {}
  // Stops the hand-off and waits for the calls of `consume` and `deliver`
  // that have begun to return and for the consumers' threads to end: Drain
  // first where every batch passed is to be consumed.
  ~Handoff() = default;
  Handoff(const Handoff&) = delete;
  Handoff& operator=(const Handoff&) = delete;

  // The producer's batch to fill: the one lent and not yet passed, or else
  // the next, waiting while every batch is in hand. Null once stopped.
  Batch* Fill() {
    if (lent_ != nullptr) return form_->stopped() ? nullptr : lent_;
    if (const std::optional<std::size_t> slot = form_->Fill()) lent_ = &batches_[*slot];
    return lent_;
  }
  // Hands on the batch lent, if one is (dropped once stopped).
  void Pass() {
    if (lent_ == nullptr) return;
    lent_ = nullptr;
    form_->Pass();
  }
  // Waits until every batch passed has been delivered: true. False once
  // stopped, when the calls of `consume` and `deliver` that had begun have
  // returned.
  bool Drain() { return form_->Drain(); }

  // Either side's, from any thread: ends the hand-off (see above).
  void Stop() { form_->Stop(); }

  // How many consumer threads there are: 0 for the form on one thread.
  unsigned consumers() const { return form_->consumers(); }

 private:
  std::vector<Batch> batches_;          // before form_, so that they outlive its threads
  Batch* lent_ = nullptr;               // the producer's
  std::unique_ptr<HandoffForm> form_;  // in the batches' numbers
};
