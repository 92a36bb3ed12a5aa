#pragma once

#include "core/profile_store.h"

namespace quelvar {

// The store a mode loads each file into: one per thread, reused from file to file. A load writes every
// entry below the NodeCount it sets, and nothing reads above it, so no file sees another's nodes; a
// fresh store per file would cost more to clear (24 KB) than a small file takes to read.
inline ProfileStore& ReusedStore() {
  thread_local ProfileStore store;
  return store;
}

}  // namespace quelvar
