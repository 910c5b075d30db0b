// Waiting for a process or a worker while the program's windows keep answering.
#pragma once

#include "platform/win32/windows_api.h"

namespace zebo::win32 {

// Waits up to `milliseconds` (INFINITE: no limit) for `object` to be signalled. Meanwhile the
// windows of this thread paint and answer the messages other programs send them (a screen
// reader's WM_GETOBJECT, the system's WM_NULL probe of a hung window), so the window is never
// marked as not responding and a screen reader can read it. Keys, clicks and posted messages stay
// in the queue untouched until the program's own loop takes them: nothing the user does is
// handled, or lost, while the wait lasts. True when the object was signalled.
bool WaitAnswering(HANDLE object, DWORD milliseconds);

}  // namespace zebo::win32
