#include "cli/ordered_work.h"

#include "core/platform/system.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/extended_precision.h"

namespace quelvar {
namespace {

// Outcomes that may wait, done, for those before them, per thread: enough that a thread the system
// holds up for a while does not stop the others.
constexpr std::size_t kWaitingPerJob = 16;
// The most items a worker takes at once: one lock per run rather than per item, and room in the
// ring for every thread's run.
constexpr std::size_t kLongestRun = kWaitingPerJob / 2;
// A thread more for each this much the run has taken: starting one costs a few tenths of a
// millisecond, more than a small batch takes on the calling thread alone.
constexpr std::chrono::microseconds kRunTimePerThread{1000};

// The items in flight: a ring of slots, slot i % size for item i. A worker takes a run of items only
// while all of it lies within the ring's reach of the next item to emit. Each wait is for one thing
// and each wake goes to a thread that can go on: the emitting thread is woken only by the item it
// waits for, and a worker waiting for room only once a run's room is free. A finished item takes no
// lock unless the emitting thread waits for it.
class OrderedQueue {
 public:
  OrderedQueue(std::size_t count, unsigned jobs)
      : count_(count), jobs_(jobs), slots_(kWaitingPerJob * jobs) {}

  struct Run {
    std::size_t first;
    std::size_t end;
  };

  // The next run of items to work on, or nothing when all are taken (or the run was given up).
  std::optional<Run> Take() {
    std::unique_lock lock(mutex_);
    ++roomWaiters_;
    roomFreed_.wait(lock, [&] { return next_ == count_ || RoomForRun(); });
    --roomWaiters_;
    if (next_ == count_) return std::nullopt;
    const Run run{next_, next_ + RunLength()};
    next_ = run.end;
    return run;
  }

  bool GivenUp() const { return givenUp_.load(std::memory_order_relaxed); }

  // Takes no more items, so the workers end once their current ones are done.
  void GiveUp() {
    givenUp_ = true;
    {
      const std::lock_guard lock(mutex_);
      next_ = count_;
    }
    roomFreed_.notify_all();
  }

  void Done(std::size_t item, Outcome outcome) {
    Slot& slot = SlotOf(item);
    slot.outcome = std::move(outcome);
    slot.done.store(true);
    // The emitting thread set awaited_ before it last looked at `done`, under the lock: either it saw
    // the item done, or it waits, and the lock taken here lets this wake come only once it does.
    if (awaited_.load() == item) {
      { const std::lock_guard lock(mutex_); }
      itemDone_.notify_one();
    }
  }

  // The emitting thread's next step: the outcomes done in a row from the item after the last emitted
  // one into `ready` (freeing their slots), else an item to work on itself, else it waits for the one
  // it needs (until `until` at the latest) and has nothing ready.
  std::optional<std::size_t> NextStep(std::vector<Outcome>& ready,
                                      std::optional<std::chrono::steady_clock::time_point> until) {
    ready.clear();
    // Only this thread moves emitted_, and no worker writes to a slot before emitted_ has passed it.
    for (std::size_t item = emitted_; item < count_ && SlotOf(item).done.load(); ++item) {
      Slot& slot = SlotOf(item);
      ready.push_back(std::exchange(slot.outcome, Outcome()));
      slot.done.store(false, std::memory_order_relaxed);
    }
    std::size_t runsFreed = 0;
    {
      std::unique_lock lock(mutex_);
      if (ready.empty()) {
        if (next_ < count_ && next_ < emitted_ + slots_.size()) return next_++;
        awaited_.store(emitted_);
        const auto done = [&] { return SlotOf(emitted_).done.load(); };
        if (until) {
          itemDone_.wait_until(lock, *until, done);
        } else {
          itemDone_.wait(lock, done);
        }
        awaited_.store(kNone);
        return std::nullopt;
      }
      emitted_ += ready.size();
      for (std::size_t free = emitted_ + slots_.size() - next_; runsFreed < roomWaiters_; ++runsFreed) {
        const std::size_t length = RunLength();
        if (free < length) break;
        free -= length;
      }
    }
    for (std::size_t i = 0; i < runsFreed; ++i) roomFreed_.notify_one();
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};

  struct Slot {
    Outcome outcome;
    std::atomic<bool> done = false;
  };
  Slot& SlotOf(std::size_t item) { return slots_[item % slots_.size()]; }

  // Shorter runs towards the end, so that the last items are shared out among all threads; none at
  // the end, where every worker waiting for room may go and end.
  std::size_t RunLength() const {
    const std::size_t left = count_ - next_;
    return std::min({left, kLongestRun, std::max<std::size_t>(left / (2 * jobs_), 1)});
  }
  bool RoomForRun() const { return next_ + RunLength() <= emitted_ + slots_.size(); }

  const std::size_t count_;
  const unsigned jobs_;
  std::vector<Slot> slots_;
  std::size_t next_ = 0;     // the next item to take
  std::size_t emitted_ = 0;  // items handed to the emitting thread so far
  std::size_t roomWaiters_ = 0;
  std::atomic<std::size_t> awaited_ = kNone;  // the item the emitting thread waits for
  std::atomic<bool> givenUp_ = false;
  std::mutex mutex_;
  std::condition_variable itemDone_;
  std::condition_variable roomFreed_;
};

}  // namespace

void RunInOrder(std::size_t count, unsigned jobs, const std::function<Outcome(std::size_t)>& work,
                const std::function<void(std::size_t, Outcome&)>& emit) {
  const ExtendedPrecision precision;  // the work computes outside the core's own calls too
  if (jobs > count) jobs = static_cast<unsigned>(count);
  if (jobs <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      Outcome outcome = work(i);
      emit(i, outcome);
    }
    return;
  }
  OrderedQueue queue(count, jobs);
  const auto worker = [&] {
    const ExtendedPrecision workerPrecision;  // Windows starts a new thread at 53 bits
    while (const std::optional<OrderedQueue::Run> run = queue.Take()) {
      for (std::size_t item = run->first; item < run->end && !queue.GivenUp(); ++item)
        queue.Done(item, work(item));
    }
  };
  std::vector<std::jthread> workers;  // the calling thread is one of the jobs
  auto nextStart = std::chrono::steady_clock::now() + kRunTimePerThread;
  try {
    std::vector<Outcome> ready;
    for (std::size_t emitted = 0; emitted < count;) {
      std::optional<std::chrono::steady_clock::time_point> until;  // when the next thread is due
      if (workers.size() + 1 < jobs) {
        if (std::chrono::steady_clock::now() >= nextStart) {
          workers.emplace_back(worker);
          nextStart += kRunTimePerThread;
        }
        until = nextStart;
      }
      if (const std::optional<std::size_t> item = queue.NextStep(ready, until)) {
        queue.Done(*item, work(*item));
        continue;
      }
      for (Outcome& outcome : ready) emit(emitted++, outcome);
    }
  } catch (...) {
    queue.GiveUp();  // the workers end and are joined before the failure goes on
    throw;
  }
}

unsigned AvailableCores() { return ProcessorCount(); }

}  // namespace quelvar
