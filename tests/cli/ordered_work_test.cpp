// RunInOrder: every outcome emitted once, in order, on the calling thread, with a bounded number
// waiting however far the workers could run ahead, and few sleeps and wakes for many small items.
#include "cli/ordered_work.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/core/x87_precision.h"

namespace quelvar {
namespace {

using std::chrono::steady_clock;

void Spin(std::chrono::microseconds time) {
  const auto end = steady_clock::now() + time;
  while (steady_clock::now() < end) {
  }
}

// Items of uneven length (0 to 24 µs, fixed by the item's number), each outcome naming its item.
TEST(RunInOrder, EmitsEachOutcomeOnceInOrderOnTheCallingThread) {
  for (const std::size_t count : {1u, 2u, 17u, 4000u}) {
    for (const unsigned jobs : {2u, 3u, 8u, 64u}) {
      std::mutex mutex;
      std::set<std::thread::id> workedOn;
      const std::thread::id caller = std::this_thread::get_id();
      std::size_t next = 0;
      RunInOrder(
          count, jobs,
          [&](std::size_t i) {
            Spin(std::chrono::microseconds(i * 7919 % 25));
            const std::lock_guard lock(mutex);
            workedOn.insert(std::this_thread::get_id());
            Outcome outcome;
            outcome.output = std::to_string(i);
            return outcome;
          },
          [&](std::size_t i, Outcome& outcome) {
            ASSERT_EQ(std::this_thread::get_id(), caller);
            ASSERT_EQ(i, next) << count << " items, " << jobs << " jobs";
            ASSERT_EQ(outcome.output, std::to_string(i));
            ++next;
          });
      EXPECT_EQ(next, count) << count << " items, " << jobs << " jobs";
      // 4,000 items take about 50 ms on one thread: long enough for the other threads to start.
      if (count == 4000) {
        EXPECT_GT(workedOn.size(), 1u) << jobs << " jobs";
      }
    }
  }
}

// Every item computes at 64 bits though the calling thread rounds to 53, as each thread but the first
// does on Windows. (Linux threads start with their creator's control word and Wine's at 64, so only
// Windows itself can show a worker that would not set its own.)
TEST(RunInOrder, RunsEveryItemAtTheExtendedPrecision) {
  if (!test::kX87Arithmetic) GTEST_SKIP() << "MPFR rounds to 64 bits itself";
  constexpr std::size_t kCount = 4000;
  std::vector<unsigned short> precision(kCount);
  std::set<std::thread::id> workedOn;
  std::mutex mutex;
  test::OnThreadAt(test::kDoublePrecision, [&] {
    RunInOrder(
        kCount, 4,
        [&](std::size_t i) {
          Spin(std::chrono::microseconds(i % 25));
          precision[i] = test::PrecisionControl();
          const std::lock_guard lock(mutex);
          workedOn.insert(std::this_thread::get_id());
          return Outcome{};
        },
        [](std::size_t, Outcome&) {});
    return 0;
  });
  EXPECT_EQ(
      static_cast<std::size_t>(std::count(precision.begin(), precision.end(), test::kExtendedPrecision)),
      kCount);
  EXPECT_GT(workedOn.size(), 1u);
}

// While one item takes 300 ms, the others could all be done ahead of it; only a few per thread are.
TEST(RunInOrder, KeepsFewOutcomesWaitingBehindASlowItem) {
  for (const unsigned jobs : {2u, 8u, 64u}) {
    constexpr std::size_t kCount = 30000, kSlow = 2000;
    std::atomic<std::size_t> started = 0, emitted = 0, mostAhead = 0;
    RunInOrder(
        kCount, jobs,
        [&](std::size_t i) {
          const std::size_t emittedBefore = emitted;  // never more than were started, then or since
          const std::size_t ahead = ++started - emittedBefore;
          std::size_t most = mostAhead;
          while (ahead > most && !mostAhead.compare_exchange_weak(most, ahead)) {
          }
          Spin(std::chrono::microseconds(i == kSlow ? 300000 : i < kSlow ? 10 : 0));
          return Outcome{};
        },
        [&](std::size_t, Outcome&) { ++emitted; });
    EXPECT_EQ(emitted, kCount);
    EXPECT_LE(mostAhead, 64u * jobs) << jobs << " jobs";
  }
}

// An emit that throws ends the run: the failure goes on, and no work goes on after it.
TEST(RunInOrder, EndsTheWorkersWhenAnEmitThrows) {
  std::atomic<std::size_t> worked = 0;
  EXPECT_THROW(RunInOrder(
                   100000, 8,
                   [&](std::size_t) {
                     Spin(std::chrono::microseconds(5));
                     ++worked;
                     return Outcome{};
                   },
                   [&](std::size_t i, Outcome&) {
                     if (i == 3000) throw std::runtime_error("closed");
                   }),
               std::runtime_error);
  const std::size_t atReturn = worked;
  EXPECT_LT(atReturn, 10000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(worked, atReturn);
}

#ifndef _WIN32  // the count of voluntary context switches is POSIX's (getrusage)
// Many threads over many small items: a thread sleeps only when it has nothing to do, and is woken
// only when it can go on, so the sleeps are far fewer than the items (waking every waiting thread
// at each item emitted made dozens per item).
TEST(RunInOrder, SleepsFarLessOftenThanOncePerItem) {
  constexpr std::size_t kCount = 40000;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  std::size_t emitted = 0;
  RunInOrder(
      kCount, 64,
      [&](std::size_t i) {
        Spin(std::chrono::microseconds(i % 3));
        return Outcome{};
      },
      [&](std::size_t, Outcome&) { ++emitted; });
  getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(emitted, kCount);
  EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, static_cast<long>(kCount / 4));
}
#endif

}  // namespace
}  // namespace quelvar
