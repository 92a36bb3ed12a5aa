#pragma once

// ThreadKept<T>: one T for each thread that uses it, made at its first use, for a thread_local that
// is reused from step to step. MinGW-w64's emulated thread-local storage is freed at a thread's end
// before the destructors of what it holds run, so a thread_local with a destructor (a stream, a
// table) corrupted the heap when a --jobs worker ended; there the T is made on the heap and left to
// the process (one per worker thread and use), and the thread_local itself has nothing to destroy.

namespace quelvar {

template <class T>
class ThreadKept {
 public:
  T& Get() {
#ifdef __MINGW32__
    if (!object_) object_ = new T();
    return *object_;
#else
    return object_;
#endif
  }

 private:
#ifdef __MINGW32__
  T* object_ = nullptr;
#else
  T object_;
#endif
};

}  // namespace quelvar
