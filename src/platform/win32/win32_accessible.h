// The accessible object of a control with a name and a description of the program's choosing.
#pragma once

#include <string>

#include "platform/win32/windows_api.h"

namespace zebo::win32 {

// Answers WM_GETOBJECT for the control's client object with the system's standard object, whose
// name and description are replaced when `name` or `description` is not empty. Returns 0 when the
// request is for another object or no object could be made; the caller then lets the control
// answer.
LRESULT AnswerAccessibleObject(HWND control, WPARAM wparam, LPARAM lparam, const std::wstring& name,
                               const std::wstring& description);

}  // namespace zebo::win32
