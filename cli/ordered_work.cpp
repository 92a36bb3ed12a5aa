#include "cli/ordered_work.h"

#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quelvar {
namespace {

// Outcomes that may wait, done, for those before them, per thread: enough that a thread the system
// holds up for a while does not stop the others.
constexpr std::size_t kWaitingPerJob = 16;

// The items in flight: a ring of slots, slot i % size for item i. A worker takes the next item only
// while it lies within the ring's reach of the next item to emit.
class OrderedQueue {
 public:
  OrderedQueue(std::size_t count, std::size_t slots) : count_(count), slots_(slots) {}

  // The next item to work on, or nothing when all are taken (or the run was given up).
  std::optional<std::size_t> Take() {
    std::unique_lock lock(mutex_);
    roomFreed_.wait(lock, [&] { return next_ == count_ || next_ < emitted_ + slots_.size(); });
    if (next_ == count_) return std::nullopt;
    return next_++;
  }

  // Takes no more items, so the workers end once their current ones are done.
  void GiveUp() {
    {
      const std::lock_guard lock(mutex_);
      next_ = count_;
    }
    roomFreed_.notify_all();
  }

  void Done(std::size_t item, Outcome outcome) {
    {
      const std::lock_guard lock(mutex_);
      Slot& slot = slots_[item % slots_.size()];
      slot.outcome = std::move(outcome);
      slot.done = true;
    }
    itemDone_.notify_one();
  }

  // The emitting thread's next step: the outcome of the item after the last emitted one when it is
  // done (freeing its slot), else an item to work on itself, else it waits for the one it needs.
  struct Step {
    std::optional<Outcome> ready;
    std::optional<std::size_t> work;
  };
  Step NextStep() {
    Step step;
    {
      std::unique_lock lock(mutex_);
      Slot& slot = slots_[emitted_ % slots_.size()];
      if (!slot.done && next_ < count_ && next_ < emitted_ + slots_.size()) return {std::nullopt, next_++};
      itemDone_.wait(lock, [&] { return slot.done; });
      step.ready = std::move(slot.outcome);
      slot = Slot();
      ++emitted_;
    }
    roomFreed_.notify_all();
    return step;
  }

 private:
  struct Slot {
    Outcome outcome;
    bool done = false;
  };
  const std::size_t count_;
  std::vector<Slot> slots_;
  std::size_t next_ = 0;     // the next item to take
  std::size_t emitted_ = 0;  // items emitted so far
  std::mutex mutex_;
  std::condition_variable itemDone_;
  std::condition_variable roomFreed_;
};

}  // namespace

void RunInOrder(std::size_t count, unsigned jobs, const std::function<Outcome(std::size_t)>& work,
                const std::function<void(std::size_t, Outcome&)>& emit) {
  if (jobs > count) jobs = static_cast<unsigned>(count);
  if (jobs <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      Outcome outcome = work(i);
      emit(i, outcome);
    }
    return;
  }
  OrderedQueue queue(count, kWaitingPerJob * jobs);
  std::vector<std::jthread> workers;
  for (unsigned j = 1; j < jobs; ++j) {  // the calling thread is one of the jobs
    workers.emplace_back([&] {
      while (const std::optional<std::size_t> item = queue.Take()) queue.Done(*item, work(*item));
    });
  }
  try {
    for (std::size_t emitted = 0; emitted < count;) {
      OrderedQueue::Step step = queue.NextStep();
      if (step.work) {
        queue.Done(*step.work, work(*step.work));
      } else {
        emit(emitted++, *step.ready);
      }
    }
  } catch (...) {
    queue.GiveUp();  // the workers end and are joined before the failure goes on
    throw;
  }
}

unsigned AvailableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
    return static_cast<unsigned>(CPU_COUNT(&cores));
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

}  // namespace quelvar
