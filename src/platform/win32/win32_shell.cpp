// Special folders through SHGetFolderPathW, which every Windows the program runs on knows.
#include "platform/win32/win32_shell.h"

// clang-format off
#include "platform/win32/windows_api.h"
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

#include "platform/win32/system_library.h"
#include "platform/win32/text.h"

namespace zebo::win32 {

std::string Win32Shell::SpecialFolderPath(SpecialFolder folder) {
  int csidl = CSIDL_APPDATA;
  switch (folder) {
    case SpecialFolder::UserAppData:
      csidl = CSIDL_APPDATA;
      break;
    case SpecialFolder::AllUsersAppData:
      csidl = CSIDL_COMMON_APPDATA;
      break;
    case SpecialFolder::Profile:
      csidl = CSIDL_PROFILE;
      break;
    case SpecialFolder::Documents:
      csidl = CSIDL_PERSONAL;
      break;
  }
  using FolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
  const auto folderPath = SystemFunction<FolderPath>(L"shell32.dll", "SHGetFolderPathW");
  wchar_t path[MAX_PATH] = {};
  if (folderPath == nullptr ||
      folderPath(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK || path[0] == L'\0') {
    return "";
  }
  std::string out = Narrow(path);
  if (out.back() != '\\') out += '\\';
  return out;
}

bool Win32Shell::OpenAddress(const std::string& address) {
  using Execute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  const auto execute = SystemFunction<Execute>(L"shell32.dll", "ShellExecuteW");
  if (execute == nullptr) return false;
  const auto result = reinterpret_cast<INT_PTR>(
      execute(nullptr, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace zebo::win32
