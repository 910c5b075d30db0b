// Waiting for a process or a worker while the program's windows keep answering.
#include "platform/win32/responsive_wait.h"

#include <algorithm>

namespace zebo::win32 {
namespace {

// The system takes a window for hung when its thread has not looked at its queue for 5 seconds;
// a look every quarter of a second keeps well clear of that.
constexpr DWORD kSliceMs = 250;
// Paint messages dispatched in one go; a window that keeps invalidating itself cannot hold the
// wait in this loop.
constexpr int kPaintsPerRound = 64;

void AnswerWindows() {
  MSG message{};
  // A look at the queue delivers the messages other threads and programs sent to our windows.
  ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  for (int i = 0; i < kPaintsPerRound; ++i) {
    if (!::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_QS_PAINT)) break;
    ::DispatchMessageW(&message);
  }
}

}  // namespace

bool WaitAnswering(HANDLE object, DWORD milliseconds) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    AnswerWindows();
    DWORD slice = kSliceMs;
    if (milliseconds != INFINITE) {
      const DWORD elapsed = ::GetTickCount() - start;
      if (elapsed >= milliseconds) return ::WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
      slice = std::min(slice, milliseconds - elapsed);
    }
    const DWORD woken =
        ::MsgWaitForMultipleObjectsEx(1, &object, slice, QS_SENDMESSAGE | QS_PAINT, 0);
    if (woken == WAIT_OBJECT_0) return true;
    if (woken == WAIT_FAILED) return ::WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
  }
}

}  // namespace zebo::win32
