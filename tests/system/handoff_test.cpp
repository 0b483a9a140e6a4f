// The bounded hand-off between threads, in each of its forms: one consumer
// thread, several, and none (each batch consumed on the producer's thread,
// the only form of a build without threads, which this file is also built
// with: HANDOFF_ONE_THREAD_BUILD). Waits are on what the hand-off has done,
// never on time; a call that fails to return hangs the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "system/handoff.h"

namespace {

#ifdef HANDOFF_ONE_THREAD_BUILD
constexpr bool kBuildHasThreads = false;
#else
constexpr bool kBuildHasThreads = true;
#endif

constexpr std::size_t kBatches = 4;

struct Form {
  const char* name;
  unsigned consumers;
};
constexpr Form kForms[] = {
    {"on the producer's thread", 0},
    {"one consumer thread", 1},
    {"three consumer threads", 3},
};

struct Batch {
  long number = -1;
  long squared = -1;
};

// Waits until `count` has reached `n`.
void WaitFor(const std::atomic<long>& count, long n) {
  for (long seen = count.load(); seen < n; seen = count.load()) count.wait(seen);
}
void Count(std::atomic<long>& count) {
  ++count;
  count.notify_all();
}

TEST(Handoff, EachBatchIsConsumedOnceAndDeliveredInOrder) {
  constexpr long kCount = 5000;
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    std::mutex consuming;  // `consume` runs side by side on several threads
    std::vector<long> consumed;
    std::vector<std::pair<unsigned, std::thread::id>> consumers;
    std::vector<long> delivered;  // `deliver` never runs twice at once
    std::atomic<long> deliveredCount = 0;
    Handoff<Batch> handoff(
        kBatches, form.consumers,
        [&](Batch& batch, unsigned consumer) {
          batch.squared = batch.number * batch.number;
          const std::lock_guard lock(consuming);
          consumed.push_back(batch.number);
          consumers.emplace_back(consumer, std::this_thread::get_id());
        },
        [&](Batch& batch) {
          delivered.push_back(batch.squared);
          ++deliveredCount;
        });
    ASSERT_EQ(handoff.consumers(), kBuildHasThreads ? form.consumers : 0u);
    for (long i = 0; i < kCount; ++i) {
      Batch* batch = handoff.Fill();
      ASSERT_NE(batch, nullptr);
      // The batch lent is a free one: the others are all that can be in hand.
      EXPECT_LT(i - deliveredCount.load(), static_cast<long>(kBatches)) << i;
      batch->number = i;
      batch->squared = -1;
      ASSERT_EQ(handoff.Fill(), batch) << "the batch lent, until passed";
      handoff.Pass();
    }
    ASSERT_TRUE(handoff.Drain());
    std::vector<long> squares(kCount);
    for (long i = 0; i < kCount; ++i) squares[i] = i * i;
    EXPECT_EQ(delivered, squares);
    std::sort(consumed.begin(), consumed.end());
    std::vector<long> every(kCount);
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(consumed, every);
    // Each consumer its own thread, none the producer's, unless on one thread.
    std::vector<std::thread::id> threadOf(std::max(handoff.consumers(), 1u));
    for (const auto& [consumer, thread] : consumers) {
      ASSERT_LT(consumer, threadOf.size());
      if (threadOf[consumer] == std::thread::id()) threadOf[consumer] = thread;
      EXPECT_EQ(thread, threadOf[consumer]) << "consumer " << consumer;
      EXPECT_EQ(thread == std::this_thread::get_id(), handoff.consumers() == 0);
    }
  }
}

TEST(Handoff, OnOneThreadEachBatchIsThroughBeforePassReturns) {
  std::vector<long> consumed, delivered;
  Handoff<Batch> handoff(
      kBatches, 0, [&](Batch& batch, unsigned) { consumed.push_back(batch.number); },
      [&](Batch& batch) { delivered.push_back(batch.number); });
  // Far more batches than there are, with nothing else to take them.
  for (long i = 0; i < 10 * static_cast<long>(kBatches); ++i) {
    Batch* batch = handoff.Fill();
    ASSERT_NE(batch, nullptr);
    batch->number = i;
    handoff.Pass();
    ASSERT_EQ(consumed.size(), static_cast<std::size_t>(i + 1));
    ASSERT_EQ(delivered.back(), i);
  }
}

// Numbered batches through a hand-off whose consuming and delivering are
// recorded; the batch numbered `held` is held in its `consume` (once begun)
// until Release.
class Recorded {
 public:
  Recorded(unsigned consumers, long held)
      : handoff(
            kBatches, consumers, [this](Batch& batch, unsigned) { Consume(batch); },
            [this](Batch& batch) { delivered.push_back(batch.number); }),
        held_(held) {}

  // Fills and passes the next batch: false when Fill gives none.
  bool PassNext() {
    Batch* batch = handoff.Fill();
    if (batch == nullptr) {
      Count(refused);
      return false;
    }
    batch->number = passed.load();
    handoff.Pass();
    Count(passed);
    return true;
  }
  void Release() {
    released_ = true;
    released_.notify_all();
  }
  // Every batch whose `consume` has returned, in order of their numbers.
  std::vector<long> Consumed() {
    const std::lock_guard lock(consuming_);
    std::vector<long> sorted = consumed_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  // The batches consumed besides the held one, with all batches in hand:
  // with one consumer none (it is held), with more every one (each waits to
  // be delivered after the held one).
  long settled() const { return handoff.consumers() > 1 ? kBatches - 1 : 0; }
  // Waits for that.
  void WaitSettled() {
    WaitFor(heldBegun, 1);
    WaitFor(consumedCount, settled());
  }

  // What each case may add to a batch's `consume`, after its recording.
  std::function<void(const Batch&)> alsoOnConsume;
  std::atomic<long> passed = 0, refused = 0, consumedCount = 0, heldBegun = 0;
  std::vector<long> delivered;  // one `deliver` at a time; read after Drain
  std::atomic<bool> doneAfterStop = false;
  Handoff<Batch> handoff;

 private:
  void Consume(const Batch& batch) {
    if (batch.number == held_) {
      Count(heldBegun);
      released_.wait(false);
    }
    {
      const std::lock_guard lock(consuming_);
      consumed_.push_back(batch.number);
    }
    if (alsoOnConsume) alsoOnConsume(batch);
    Count(consumedCount);
  }

  long held_;
  std::atomic<bool> released_ = false;
  std::mutex consuming_;
  std::vector<long> consumed_;
};

std::vector<long> Numbers(long from, long to) {
  std::vector<long> numbers(static_cast<std::size_t>(to - from));
  std::iota(numbers.begin(), numbers.end(), from);
  return numbers;
}

// Whether `delivered` is the batches from 0 on, `at most` of them.
bool FirstOf(const std::vector<long>& delivered, long atMost) {
  return static_cast<long>(delivered.size()) <= atMost && delivered == Numbers(0, static_cast<long>(delivered.size()));
}

struct StopCase {
  const char* name;
  bool needsThreads;  // something waits on another thread (on one, nothing waits)
  long held;          // the batch held in its `consume`, or -1
  void (*run)(Recorded& run);
};
const StopCase kStopCases[] = {
    {"the consumer stops while the producer waits for room", true, -1,
     [](Recorded& run) {
       run.alsoOnConsume = [&run](const Batch& batch) {
         if (batch.number != 0) return;
         WaitFor(run.passed, kBatches);  // every batch in hand: the next Fill waits
         run.handoff.Stop();
         WaitFor(run.refused, 1);  // woken by the stop itself
       };
       while (run.PassNext()) {
       }
       EXPECT_EQ(run.passed, static_cast<long>(kBatches));
       EXPECT_FALSE(run.handoff.Drain());
       EXPECT_TRUE(run.delivered.empty()) << "batch 0 stopped in its consume, the rest after it";
     }},
    {"the consumer stops while the producer drains", false, -1,
     [](Recorded& run) {
       run.alsoOnConsume = [&run](const Batch& batch) {
         if (batch.number != 3) return;
         run.handoff.Stop();
         // Some way on in the call after the stop, which Drain waits for.
         for (int i = 0; i < 1000; ++i) std::this_thread::yield();
         run.doneAfterStop = true;
       };
       for (int i = 0; i < 4; ++i) ASSERT_TRUE(run.PassNext());
       EXPECT_FALSE(run.handoff.Drain());
       EXPECT_TRUE(run.doneAfterStop) << "Drain returned while the consumer was inside `consume`";
       EXPECT_TRUE(FirstOf(run.delivered, 3)) << "batch 3 stopped in its consume";
       EXPECT_FALSE(run.PassNext()) << "Fill after the stop";
     }},
    {"the producer stops while the consumers wait for a batch", false, -1,
     [](Recorded& run) {
       run.handoff.Stop();
       EXPECT_FALSE(run.handoff.Drain());
       EXPECT_FALSE(run.PassNext());
       EXPECT_TRUE(run.Consumed().empty());
     }},
    {"the producer stops while batches wait to be consumed or delivered", true, 0,
     [](Recorded& run) {
       for (std::size_t i = 0; i < kBatches; ++i) ASSERT_TRUE(run.PassNext());
       run.WaitSettled();
       run.handoff.Stop();
       run.Release();
       EXPECT_FALSE(run.handoff.Drain());
       EXPECT_EQ(run.Consumed(), Numbers(0, run.settled() + 1)) << "none begun after the stop";
       EXPECT_TRUE(run.delivered.empty()) << "none delivered after the stop";
     }},
    {"another thread stops while the producer waits for room", true, 0,
     [](Recorded& run) {
       std::thread producer([&run] {
         while (run.PassNext()) {
         }
       });
       WaitFor(run.passed, kBatches);
       run.WaitSettled();
       run.handoff.Stop();
       producer.join();  // woken by the stop, the held batch still in its consume
       run.Release();
       EXPECT_EQ(run.passed, static_cast<long>(kBatches)) << "no batch lent while every one was in hand";
       EXPECT_FALSE(run.handoff.Drain());
       EXPECT_TRUE(run.delivered.empty());
     }},
    {"the producer stops early, holding a batch it never passes", false, -1,
     [](Recorded& run) {
       ASSERT_TRUE(run.PassNext());
       ASSERT_TRUE(run.PassNext());
       ASSERT_TRUE(run.handoff.Drain());
       Batch* batch = run.handoff.Fill();
       ASSERT_NE(batch, nullptr);
       batch->number = 2;
       run.handoff.Stop();
       EXPECT_EQ(run.handoff.Fill(), nullptr) << "not even the batch lent";
       run.handoff.Pass();  // dropped
       EXPECT_FALSE(run.handoff.Drain());
       EXPECT_EQ(run.Consumed(), Numbers(0, 2));
       EXPECT_EQ(run.delivered, Numbers(0, 2));
     }},
};

TEST(Handoff, StoppedFromEitherSideEveryWaitingCallReturns) {
  for (const StopCase& c : kStopCases) {
    for (const Form& form : kForms) {
      SCOPED_TRACE(std::string(c.name) + ", " + form.name);
      Recorded run(form.consumers, c.held);
      if (c.needsThreads && run.handoff.consumers() == 0) {
        run.Release();
        continue;
      }
      c.run(run);
      // Every later call returns at once.
      EXPECT_EQ(run.handoff.Fill(), nullptr);
      EXPECT_FALSE(run.handoff.Drain());
      run.Release();  // a held batch never begun
    }
  }
}

}  // namespace
