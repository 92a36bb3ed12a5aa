#pragma once

#include <cstddef>
#include <functional>

#include "cli/attempt.h"

namespace quelvar {

// Runs work(0) .. work(count - 1) on `jobs` threads, the calling thread one of them, and hands each
// outcome to emit(i, outcome) on the calling thread, in the order of i, as soon as it and all before
// it are done. At most a few outcomes per thread wait to be emitted, so the memory stays bounded
// however many items there are. With one job, or one item, everything runs on the calling thread, one
// item after the other, as before there were jobs. `work` must not throw.
void RunInOrder(std::size_t count, unsigned jobs, const std::function<Outcome(std::size_t)>& work,
                const std::function<void(std::size_t, Outcome&)>& emit);

// The cores this process may run on (its CPU affinity, so `taskset -c 0` counts 1), at least 1.
unsigned AvailableCores();

}  // namespace quelvar
