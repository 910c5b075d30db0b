// Functions of a system library that is loaded at its first use rather than with the program:
// libraries that most runs never need would otherwise slow every start.
#pragma once

#include <string>

#include "platform/win32/windows_api.h"

namespace zebo::win32 {

// The function `name` of the system library `library` ("winmm.dll"), loaded from the system
// folder only (never a copy lying beside the installer) once, and never unloaded: a sound may
// still be playing at the end. Null when either is missing. The detour through a plain function
// pointer type keeps the cast well-defined.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  HMODULE module = ::GetModuleHandleW(library);
  if (module == nullptr) {
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    module = ::LoadLibraryW((std::wstring(folder, length) + L'\\' + library).c_str());
    if (module == nullptr) return nullptr;
  }
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace zebo::win32
