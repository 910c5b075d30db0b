// Single instance, the other copy's window, the program's own paths and its end.
#include "platform/win32/win32_host.h"

#include <vector>

#include "platform/win32/text.h"

namespace zebo::win32 {
namespace {

// Carries the title into MatchTitle through the LPARAM of EnumWindows, and carries the first
// matching window back out.
struct WindowSearch {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  const int length = ::GetWindowTextLengthW(window);
  // Lengths are compared first, so the text is fetched only from windows that could match.
  if (length != static_cast<int>(search->title.size())) return TRUE;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), length + 1)));
  if (text != search->title) return TRUE;
  search->found = window;
  // FALSE stops EnumWindows at the first match.
  return FALSE;
}

DWORD WINAPI RunWork(LPVOID work) {
  static_cast<Work*>(work)->Run();
  return 0;
}

}  // namespace

void Win32Host::RunAlongside(Work& background, Work& foreground) {
  const Handle thread(::CreateThread(nullptr, 0, RunWork, &background, 0, nullptr));
  // Without a thread, the two works run one after the other on this thread, background first.
  if (!thread) background.Run();
  foreground.Run();
  // Returns only once both works have ended.
  if (thread) ::WaitForSingleObject(thread.Get(), INFINITE);
}

bool Win32Host::MutexExists(const std::string& name) {
  Handle existing(::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, Widen(name).c_str()));
  return existing.Valid();
}

bool Win32Host::CreateMutex(const std::string& name) {
  // Initial ownership is asked for, so the mutex kept in mutex_ is owned by this thread until
  // CloseMutex.
  Handle created(::CreateMutexW(nullptr, TRUE, Widen(name).c_str()));
  // Another copy that made it in the meantime owns it: this copy is not the single instance.
  if (!created || ::GetLastError() == ERROR_ALREADY_EXISTS) return false;
  mutex_ = std::move(created);
  return true;
}

void Win32Host::CloseMutex() {
  // Ownership is given up before the handle is dropped.
  if (mutex_) ::ReleaseMutex(mutex_.Get());
  mutex_.Reset();
}

bool Win32Host::BringWindowForward(const std::string& title) {
  // FindWindowW compares titles without regard to case; the other copy is found by its exact
  // title only.
  WindowSearch search{Widen(title)};
  ::EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return false;
  ::ShowWindow(search.found, SW_HIDE);
  ::ShowWindow(search.found, SW_MINIMIZE);
  ::ShowWindow(search.found, SW_RESTORE);
  return true;
}

std::string Win32Host::ExecutablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // When the path does not fit, the returned length equals the buffer size; the buffer then
    // doubles, 260, 520, and so on up to 33280 characters, after which the path is given up as
    // empty.
    const DWORD length =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return "";
    if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
    if (buffer.size() >= 32768) return "";
    buffer.resize(buffer.size() * 2);
  }
}

std::string Win32Host::CurrentFolder() {
  // With no buffer, the call returns the size needed including the terminator; the second call
  // returns the length without it, so a length not below needed means the folder changed in
  // between.
  const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return "";
  std::wstring buffer(needed, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(needed, buffer.data());
  if (length == 0 || length >= needed) return "";
  buffer.resize(length);
  return Narrow(buffer);
}

void Win32Host::ExitProcess(int code) {
  ::ExitProcess(static_cast<UINT>(code));
}

}  // namespace zebo::win32
