// Process services. The path functions are looked up at run time, so that the one 32-bit
// program still loads on systems that lack them.
#include "platform/win32/win32_processes.h"

// clang-format off
#include "platform/win32/windows_api.h"
#include <tlhelp32.h>
// clang-format on

#include <vector>

#include "platform/win32/responsive_wait.h"
#include "platform/win32/text.h"

namespace zebo::win32 {
namespace {

// Lets UniqueHandle own a loaded library: a non-null module is freed with FreeLibrary when its
// owner goes.
struct LibraryTraits {
  using Type = HMODULE;
  static bool Valid(HMODULE module) { return module != nullptr; }
  static void Close(HMODULE module) { ::FreeLibrary(module); }
};
using Library = UniqueHandle<LibraryTraits>;

constexpr DWORD kPathChars = 1024;

// Returns null when the library did not load or lacks the function.
template <typename Function>
Function Lookup(const Library& library, const char* name) {
  if (!library) return nullptr;
  // GetProcAddress gives a generic function pointer; the cast goes through void(*)() to say so.
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(::GetProcAddress(library.Get(), name)));
}

std::string PathNt6(uint32_t id) {
  Handle process(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id));
  // The limited right is the fallback for processes that refuse the full query right.
  if (!process) process.Reset(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return "";
  using Query = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
  // Loading kernel32 here only counts it once more; the Library owner gives that count back when
  // the function returns.
  const Library kernel(::LoadLibraryW(L"kernel32.dll"));
  const auto query = Lookup<Query>(kernel, "QueryFullProcessImageNameW");
  if (query == nullptr) return "";
  wchar_t path[kPathChars];
  // On input, the capacity of path in characters; on output, the characters written, without the
  // terminator.
  DWORD size = kPathChars;
  if (query(process.Get(), 0, path, &size) == 0) return "";
  return Narrow(std::wstring_view(path, size));
}

std::string PathNt5(uint32_t id) {
  // Reading the name of another process's module needs read access to its memory as well.
  Handle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
  if (!process) return "";
  using ModuleName = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);
  const Library psapi(::LoadLibraryW(L"psapi.dll"));
  const auto name = Lookup<ModuleName>(psapi, "GetModuleFileNameExW");
  if (name == nullptr) return "";
  wchar_t path[kPathChars];
  // A null module asks for the process's main executable.
  const DWORD length = name(process.Get(), nullptr, path, kPathChars);
  if (length == 0) return "";
  return Narrow(std::wstring_view(path, length));
}

}  // namespace

WindowsVersionClass Win32Processes::VersionClass() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // When the version cannot be read, the newest class is assumed.
  if (!::GetVersionExW(&info)) return WindowsVersionClass::Nt6OrLater;
  // For systems that are not NT, or are NT older than 5, neither path lookup is tried and Snapshot
  // lists nothing.
  if (info.dwPlatformId != VER_PLATFORM_WIN32_NT || info.dwMajorVersion < 5) {
    return WindowsVersionClass::Older;
  }
  return info.dwMajorVersion == 5 ? WindowsVersionClass::Nt5 : WindowsVersionClass::Nt6OrLater;
}

std::vector<ProcessEntry> Win32Processes::Snapshot() {
  std::vector<ProcessEntry> list;
  if (VersionClass() == WindowsVersionClass::Older) return list;
  const Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return list;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
       more = ::Process32NextW(snapshot.Get(), &entry)) {
    std::string name = Narrow(entry.szExeFile);
    const size_t slash = name.find_last_of("\\/");
    // Only the file name is kept, in case the entry holds a full path.
    if (slash != std::string::npos) name.erase(0, slash + 1);
    list.push_back({entry.th32ProcessID, name});
  }
  return list;
}

std::string Win32Processes::ExecutablePath(uint32_t processId) {
  // Id 0 is the system idle process, which has no executable, so an empty path is returned at
  // once.
  if (processId == 0) return "";
  switch (VersionClass()) {
    case WindowsVersionClass::Older:
      return "";
    case WindowsVersionClass::Nt5:
      return PathNt5(processId);
    case WindowsVersionClass::Nt6OrLater:
      break;
  }
  const std::string path = PathNt6(processId);
  // On NT 6 or later, the NT 5 way is tried when the first one gives nothing.
  return path.empty() ? PathNt5(processId) : path;
}

uint32_t Win32Processes::Start(const std::string& program, const std::string& arguments,
                               const std::string& workingFolder, WindowMode mode) {
  const std::wstring application = Widen(program);
  // Kept in a writable string because CreateProcessW may change the command-line buffer it is
  // given.
  std::wstring line = Widen(CommandLine(program, arguments));
  const std::wstring folder = Widen(workingFolder);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = mode == WindowMode::Hidden ? SW_HIDE : SW_SHOWNORMAL;
  DWORD flags = NORMAL_PRIORITY_CLASS;
  // A hidden program gets no console either.
  if (mode == WindowMode::Hidden) flags |= DETACHED_PROCESS;
  PROCESS_INFORMATION started{};
  // The program is named on its own as well, so that nothing is looked up on the search path and
  // no command shell is involved.
  if (!::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
    return 0;
  }
  ::CloseHandle(started.hThread);
  // The thread handle is closed at once; the process handle stays in runs_ for Wait and ExitCode
  // until Release.
  runs_.push_back({started.dwProcessId, Handle(started.hProcess)});
  // The process id is the value callers pass to Wait, ExitCode and Release.
  return started.dwProcessId;
}

// A linear search that returns null for an id that was never started or was already released.
const Win32Processes::Run* Win32Processes::Find(uint32_t id) const {
  for (const Run& run : runs_) {
    if (run.id == id) return &run;
  }
  return nullptr;
}

bool Win32Processes::Wait(uint32_t run, uint32_t milliseconds) {
  const Run* found = Find(run);
  // The window keeps painting and answering screen readers while the program waits.
  return found && WaitAnswering(found->process.Get(), milliseconds);
}

// Returns 0 both for an unknown run and when the code cannot be read, the same as for a program
// that exited with 0; a run that is still going gives STILL_ACTIVE.
uint32_t Win32Processes::ExitCode(uint32_t run) {
  const Run* found = Find(run);
  DWORD code = 0;
  if (!found || !::GetExitCodeProcess(found->process.Get(), &code)) return 0;
  return code;
}

void Win32Processes::Release(uint32_t run) {
  for (size_t k = 0; k < runs_.size(); ++k) {
    if (runs_[k].id != run) continue;
    // The found entry is overwritten with the last one and the last is dropped, so the order of
    // runs_ is not kept; an unknown id changes nothing.
    runs_[k] = std::move(runs_.back());
    runs_.pop_back();
    return;
  }
}

}  // namespace zebo::win32
