#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quelvar::test {

// The system calls a save makes, each of which the fault tests can make fail. The test program
// links with --wrap for each, so the core's own calls pass through here.
enum class Call {
  kOpen,
  kOpenat,
  kRead,
  kPread,
  kWrite,
  kPwrite,
  kFtruncate,
  kFsync,
  kClose,
  kRenameat,
  kFchmod,
  kFchown,
  kRenameat2,
  kLinkat,
  kUnlinkat,
  kReadlinkat,
  kFlistxattr,
  kFgetxattr,
  kFsetxattr,
  kFremovexattr
};
const char* NameOf(Call call);

// Fail the nth call (from 1) of `call` with `error`; with `sticky`, every later one as well.
struct Fault {
  Call call;
  int nth;
  int error;
  bool sticky = false;
};

// Starts recording calls, and failing the one planned (none for nth 0).
void StartCalls(Fault fault = {Call::kOpen, 0, 0});
// The same with several faults planned, each as above.
void StartCalls(std::vector<Fault> faults);
// Stops, and returns every call made since StartCalls, in order.
std::vector<Call> StopCalls();

// Runs `action` right before the nth call (from 1) of `call` after the next StartCalls, its own calls
// neither recorded nor failed: a change made to the folder in the middle of a save. StopCalls drops it.
void BeforeCall(Call call, int nth, std::function<void()> action);

}  // namespace quelvar::test
