// Functions of a system library that is loaded at its first use rather than with the program:
// libraries that most runs never need would otherwise slow every start.
#pragma once

#include "platform/win32/windows_api.h"

namespace zebo::win32 {

using AnyFunction = void (*)();

// The system library `library` ("Msftedit.dll"), loaded from the system folder only (never a copy
// lying beside the installer); null when missing.
HMODULE LoadSystemLibrary(const wchar_t* library);

// The function `name` of the system library `library` ("winmm.dll"), loaded from the system
// folder only (never a copy lying beside the installer) once, and never unloaded: a sound may
// still be playing at the end. Null when either is missing.
AnyFunction SystemProc(const wchar_t* library, const char* name);

// The same as a pointer of its own type; the detour through a plain function pointer type keeps
// the cast well-defined.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  return reinterpret_cast<Function>(SystemProc(library, name));
}

}  // namespace zebo::win32
