// What a screen reader can name a control by: the accessibility layer's name, or the label
// created just before the control.
#include <oleacc.h>

#include "tests/e2e/harness/harness.h"

namespace zebo::e2e {

namespace {

std::wstring Take(HRESULT result, BSTR text) {
  std::wstring taken;
  if (SUCCEEDED(result) && text != nullptr) taken = text;
  if (text != nullptr) ::SysFreeString(text);
  return taken;
}

long Number(HRESULT result, const VARIANT& value) {
  return SUCCEEDED(result) && value.vt == VT_I4 ? value.lVal : 0;
}

}  // namespace

AccessibleFacts Accessible(HWND hwnd) {
  // Spelled out: the import library's IID_IAccessible does not link to the right value.
  static const GUID kIAccessible = {
      0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  AccessibleFacts facts;
  IAccessible* accessible = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
      accessible == nullptr) {
    return facts;
  }
  facts.found = true;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  // Each call before its result is read: the order of a function's arguments is not defined.
  BSTR text = nullptr;
  HRESULT result = accessible->get_accName(self, &text);
  facts.name = Take(result, text);
  text = nullptr;
  result = accessible->get_accDescription(self, &text);
  facts.description = Take(result, text);
  VARIANT value{};
  result = accessible->get_accRole(self, &value);
  facts.role = Number(result, value);
  ::VariantClear(&value);
  result = accessible->get_accState(self, &value);
  facts.state = Number(result, value);
  ::VariantClear(&value);
  accessible->Release();
  return facts;
}

// The name the accessibility layer gives a control, or "" when it has none for it.
std::wstring AccessibleName(HWND hwnd) {
  return Accessible(hwnd).name;
}

// What screen readers fall back on: the text of the static control created just before.
std::wstring LabelBefore(HWND hwnd) {
  const HWND previous = ::GetWindow(hwnd, GW_HWNDPREV);
  if (previous == nullptr || _wcsicmp(ClassName(previous).c_str(), L"Static") != 0) return {};
  return WindowText(previous);
}

}  // namespace zebo::e2e
