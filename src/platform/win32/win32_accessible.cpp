// The accessible object of a control with a name and a description of the program's choosing.
// Screen readers ask a window for its object with WM_GETOBJECT; the answer wraps the system's
// standard object (roles, states, values, children stay the system's) and replaces only the name
// and the description of the control itself. This is seen by MSAA clients and, through its proxy,
// by UI Automation clients alike, on Windows and under Wine.
#include "platform/win32/win32_accessible.h"

#include <oleacc.h>

#include "platform/win32/system_library.h"

namespace zebo::win32 {
namespace {

// Spelled out: the import libraries of some toolchains give IID_IAccessible a wrong value.
const GUID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
// Together with kIAccessible, these are the identities QueryInterface answers with this object
// itself; every other one is passed to the standard object.
const GUID kIDispatch = {
    0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID kIUnknown = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Only the control itself counts as self: a child number, or a VARIANT of another type such as
// VT_DISPATCH, goes to the standard object unchanged.
bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Hands the caller a new BSTR holding a copy of text, which the caller then owns and frees;
// embedded zeros are kept because the length is passed.
HRESULT GiveText(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  using Allocate = BSTR(WINAPI*)(const OLECHAR*, UINT);
  // Looked up once, at the first call, and kept for the life of the process; when oleaut32 or the
  // function is missing, every call reports E_OUTOFMEMORY and *out is null.
  static const auto allocate = SystemFunction<Allocate>(L"oleaut32.dll", "SysAllocStringLen");
  *out = allocate ? allocate(text.data(), static_cast<UINT>(text.size())) : nullptr;
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Every call goes to the standard object except the name and the description of the control
// itself. Interfaces other than IAccessible (IEnumVARIANT, IOleWindow, ...) are the standard
// object's own.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to inner, which the destructor releases; the object starts
  // with one reference, the creator's.
  NamedAccessible(IAccessible* inner, std::wstring name, std::wstring description)
      : inner_(inner), name_(std::move(name)), description_(std::move(description)) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // These three give this object, so that an IAccessible asked of it again is still the wrapper
    // and keeps the replaced name and description.
    if (IsEqualGUID(riid, kIUnknown) || IsEqualGUID(riid, kIDispatch) ||
        IsEqualGUID(riid, kIAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return inner_->QueryInterface(riid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  // At zero the object deletes itself, which also releases the standard object; left is read
  // before the delete, so nothing of the object is touched after it.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(riid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argError) override {
    return inner_->Invoke(id, riid, locale, flags, params, result, exception, argError);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return inner_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // An empty name_ means keep the system's name, so the call falls through to the standard
    // object; the names of children are always the system's.
    if (IsSelf(child) && !name_.empty()) return GiveText(name_, name);
    return inner_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    // Same rule as get_accName: it applies only to the control itself, and only when a description
    // was given.
    if (IsSelf(child) && !description_.empty()) return GiveText(description_, description);
    return inner_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return inner_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return inner_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return inner_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  // Private: only Release may end the object, once the last reference goes.
  ~NamedAccessible() { inner_->Release(); }

  IAccessible* inner_;
  std::wstring name_;
  std::wstring description_;
  // Starts at 1 for the reference the creator holds; AnswerAccessibleObject gives that up after
  // LresultFromObject has taken its own.
  LONG references_ = 1;
};

}  // namespace

// Builds the standard client object for control, wraps it, and turns the wrapper into the value
// WM_GETOBJECT returns, passing wparam on unchanged as the flags the client sent.
LRESULT AnswerAccessibleObject(HWND control, WPARAM wparam, LPARAM lparam, const std::wstring& name,
                               const std::wstring& description) {
  // The object number travels as a 32-bit value, whatever the width of LPARAM.
  if (static_cast<DWORD>(lparam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  // With nothing to replace, the wrapper would change nothing, so the control's own answer is left
  // in place.
  if (name.empty() && description.empty()) return 0;
  using Standard = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
  using Result = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
  // Both are looked up once per process; if oleacc.dll or either function is missing, every
  // request returns 0 and the control answers itself.
  static const auto createStandard =
      SystemFunction<Standard>(L"oleacc.dll", "CreateStdAccessibleObject");
  static const auto resultFromObject = SystemFunction<Result>(L"oleacc.dll", "LresultFromObject");
  if (createStandard == nullptr || resultFromObject == nullptr) return 0;
  IAccessible* standard = nullptr;
  // On success standard holds one reference, which the wrapper takes over; on failure nothing was
  // handed out, so nothing is released.
  if (FAILED(createStandard(control, OBJID_CLIENT, kIAccessible,
                            reinterpret_cast<void**>(&standard))) ||
      standard == nullptr) {
    return 0;
  }
  auto* named = new NamedAccessible(standard, name, description);
  // LresultFromObject takes its own reference for the client that sent WM_GETOBJECT, so the
  // creator's reference can go right after; if the call fails, that Release is the last one and
  // deletes the wrapper, and the standard object with it.
  const LRESULT result = resultFromObject(kIAccessible, wparam, named);
  named->Release();  // the result holds its own reference
  // A negative result is a failure HRESULT; 0 tells the caller to let the control answer instead.
  return result < 0 ? 0 : result;
}

}  // namespace zebo::win32
