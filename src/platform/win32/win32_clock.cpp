// Local calendar time, sleeping and the millisecond counter from Windows.
#include "platform/win32/win32_clock.h"

#include "platform/win32/responsive_wait.h"
#include "platform/win32/windows_api.h"

namespace zebo::win32 {

LocalTime Win32Clock::Now() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

void Win32Clock::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  // The pause after a wrong password leaves the window on screen: it keeps painting and answering
  // screen readers meanwhile, as every wait of the program does.
  const HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (never == nullptr) {
    ::Sleep(static_cast<DWORD>(milliseconds));
    return;
  }
  (void)WaitAnswering(never, static_cast<DWORD>(milliseconds));
  ::CloseHandle(never);
}

uint64_t Win32Clock::Ticks() {
  return ::GetTickCount64();
}

}  // namespace zebo::win32
