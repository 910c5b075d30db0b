// System libraries loaded at their first use.
#include "platform/win32/system_library.h"

namespace zebo::win32 {

HMODULE LoadSystemLibrary(const wchar_t* library) {
  wchar_t path[MAX_PATH + 32];
  UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  path[length++] = L'\\';
  for (const wchar_t* c = library; *c != L'\0' && length + 1 < MAX_PATH + 32; ++c) {
    path[length++] = *c;
  }
  path[length] = L'\0';
  return ::LoadLibraryW(path);
}

AnyFunction SystemProc(const wchar_t* library, const char* name) {
  // Loaded already, the library is only counted once more: it stays to the end either way.
  const HMODULE module = LoadSystemLibrary(library);
  return module ? reinterpret_cast<AnyFunction>(::GetProcAddress(module, name)) : nullptr;
}

}  // namespace zebo::win32
