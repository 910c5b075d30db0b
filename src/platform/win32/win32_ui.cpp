// The main window on Windows: built from the control table with standard controls, so that screen
// readers get names and roles from the system; scaled to the window's DPI in the system's font.
#include "platform/win32/win32_ui.h"

#include <commctrl.h>
#include <objbase.h>
#include <richedit.h>

#include <algorithm>

#include "core/operation_log.h"
#include "platform/win32/system_library.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_accessible.h"

namespace zebo::win32 {
namespace {

constexpr wchar_t kMainClass[] = L"ZeBoWindow";
constexpr wchar_t kPageClass[] = L"ZeBoPage";
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kMainExStyle = WS_EX_CONTROLPARENT;
constexpr int kStatusBarId = 999;

// Functions of newer Windows versions, looked up at run time so the program still starts on older
// ones. The detour through a plain function pointer type keeps the cast well-defined.
template <typename Function>
Function UserFunction(const char* name) {
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(user32, name)));
}

UINT SystemDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT DpiOf(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
  const UINT dpi = getDpi ? getDpi(hwnd) : 0;
  return dpi != 0 ? dpi : SystemDpi();
}

// The system's message font (the one dialogs use) at a DPI; high-contrast and large-text settings
// change it, so it is read again whenever they change.
HFONT CreateMessageFont(UINT dpi) {
  using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = UserFunction<ForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
  }
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  }
  metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
  return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

RECT WorkArea(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoW(monitor, &info)) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  }
  return info.rcWork;
}

RECT OuterRect(int clientWidth, int clientHeight, UINT dpi) {
  using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = UserFunction<AdjustFn>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, clientWidth, clientHeight};
  if (!adjust || !adjust(&rect, kMainStyle, FALSE, kMainExStyle, dpi)) {
    ::AdjustWindowRectEx(&rect, kMainStyle, FALSE, kMainExStyle);
  }
  return rect;
}

std::wstring WindowText(HWND hwnd) {
  const int length = ::GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = ::GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return ::SendMessageW(hwnd, message, wparam, lparam);
}

int SendInt(HWND hwnd, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return static_cast<int>(Send(hwnd, message, wparam, lparam));
}

// The program's own changes to a control raise no events: notifications sent meanwhile are dropped.
class Quiet {
 public:
  explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
  ~Quiet() { --counter_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int& counter_;
};

}  // namespace

// Every control that can take the focus answers screen readers with the name and description the
// program gave it.
LRESULT CALLBACK Win32Ui::ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR data) {
  const auto* control = reinterpret_cast<const Control*>(data);
  if (message == WM_GETOBJECT) {
    const HWND window = ::GetAncestor(hwnd, GA_ROOT);
    if (auto* ui = reinterpret_cast<Win32Ui*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
      ui->StartCom();
    }
    const LRESULT answer = AnswerAccessibleObject(hwnd, wparam, lparam, control->accessibleName,
                                                  control->accessibleDescription);
    if (answer != 0) return answer;
  }
  LRESULT result = ::DefSubclassProc(hwnd, message, wparam, lparam);
  if (message == WM_GETDLGCODE && control->spec.kind == ControlKind::TextArea) {
    // Read-only text areas keep Tab and Enter for the window (Tab moves on, Enter is the Next
    // shortcut), and are not all selected when tabbed into: a screen reader would read the whole
    // selection, and reading would go on from its end.
    result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
  }
  return result;
}

Win32Ui::Win32Ui() = default;

Win32Ui::~Win32Ui() {
  main_.Reset();
  popup_.Reset();
  accelerators_.Reset();
  font_.Reset();
  if (richEdit_) ::FreeLibrary(richEdit_);
  if (comReady_) {
    using Uninitialize = void(WINAPI*)();
    if (const auto uninitialize = SystemFunction<Uninitialize>(L"ole32.dll", "CoUninitialize")) {
      uninitialize();
    }
  }
}

// COM is started on the window's thread once the window is shown, or earlier when something needs
// it first (a screen reader's question, the folder browser): nobody waits for it at start.
void Win32Ui::StartCom() {
  if (comTried_) return;
  comTried_ = true;
  using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
  const auto initialize = SystemFunction<Initialize>(L"ole32.dll", "CoInitializeEx");
  comReady_ = initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
}

HWND Win32Ui::ControlHandle(int control) {
  Control* found = Made(control);
  if (found == nullptr) return nullptr;
  SyncArea(*found);  // whoever reads the control sees every line
  return found->hwnd;
}

int Win32Ui::Scale(int pixels) const {
  return ::MulDiv(pixels, static_cast<int>(dpi_), 96);
}

Win32Ui::Control* Win32Ui::Find(int control) {
  for (int i = 0; i < controlCount_; ++i) {
    if (controls_[i].spec.number == control) return &controls_[i];
  }
  return nullptr;
}

Win32Ui::Control* Win32Ui::Find(int control, ControlKind kind) {
  Control* found = Find(control);
  return found && found->spec.kind == kind ? found : nullptr;
}

Win32Ui::Control* Win32Ui::ByHandle(HWND hwnd) const {
  for (int i = 0; i < controlCount_; ++i) {
    if (controls_[i].hwnd == hwnd && hwnd != nullptr) return &controls_[i];
  }
  return nullptr;
}

// The control itself, its page made first (a page alone, without its controls); null when it is
// unknown or could not be made.
Win32Ui::Control* Win32Ui::Made(int control) {
  Control* found = Find(control);
  if (found && found->hwnd == nullptr) {
    if (found->spec.kind == ControlKind::Container) {
      static_cast<void>(MakeContainer(*found));
    } else if (found->spec.parent == 0) {
      static_cast<void>(MakeAlone(*found));
    } else {
      static_cast<void>(MakeControls(found->spec.parent));
    }
  }
  return found && found->hwnd ? found : nullptr;
}

// A list for the item calls: a drop-down keeps its items in its record until it is made, the check
// list is made at once; null for other kinds.
Win32Ui::Control* Win32Ui::ItemList(int control) {
  Control* found = Find(control);
  if (found && found->spec.kind == ControlKind::CheckList) return Made(control);
  return found && found->spec.kind == ControlKind::DropDown ? found : nullptr;
}

int Win32Ui::NumberOf(HWND hwnd) const {
  for (HWND h = hwnd; h != nullptr && h != main_.Get(); h = ::GetParent(h)) {
    if (const Control* found = ByHandle(h)) return found->spec.number;
  }
  return 0;
}

UiFailure Win32Ui::CreateMainWindow(const std::string& title, int width, int height,
                                    std::span<const ControlSpec> controls) {
  if (main_) return UiFailure::MainWindow;
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX common{sizeof common,
                              ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&common);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // No icon of its own: the system shows its default application icon, which is what the
  // program has, without the small copy that the system would make at registration.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kMainClass;
  ::RegisterClassExW(&windowClass);
  windowClass.lpfnWndProc = PageProc;
  windowClass.lpszClassName = kPageClass;
  ::RegisterClassExW(&windowClass);

  // The window is made at its size for the system's DPI, where the system places a new window
  // (the screen the program was started from), and resized only when that screen's DPI is another:
  // resizing a top-level window is slow under some systems.
  width_ = width;
  height_ = height;
  dpi_ = SystemDpi();
  const RECT outer = OuterRect(Scale(width), Scale(height), dpi_);
  main_.Reset(::CreateWindowExW(kMainExStyle, kMainClass, Widen(title).c_str(), kMainStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, instance, this));
  if (!main_) return UiFailure::MainWindow;
  owner = main_.Get();
  // The controls are made in their places and in their font at the window's DPI: placing each one
  // afterwards would lay it out a second time.
  const UINT assumedDpi = dpi_;
  dpi_ = DpiOf(main_.Get());
  font_.Reset(CreateMessageFont(dpi_));

  // The controls outside the containers, and the first page with its controls, are made now; the
  // other pages when first needed. Every control must be in a container listed before it.
  int firstPage = 0;
  controls_.reset(new Control[controls.size()]);
  for (const ControlSpec& spec : controls) {
    if (spec.parent != 0 && Find(spec.parent, ControlKind::Container) == nullptr) {
      return UiFailure::Control;
    }
    Control& control = controls_[controlCount_++];
    control.spec = spec;
    control.text = spec.text ? spec.text : "";
    control.visible = (spec.style & StyleStartsHidden) == 0;
    if (spec.kind == ControlKind::Container) {
      if (firstPage == 0) firstPage = spec.number;
    } else if (spec.parent == 0 && control.visible && !MakeAlone(control)) {
      return UiFailure::Control;
    }
  }
  if (firstPage != 0 && !MakeControls(firstPage)) return UiFailure::Control;

  status_ =
      ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, main_.Get(),
                        reinterpret_cast<HMENU>(INT_PTR{kStatusBarId}), instance, nullptr);
  if (status_ == nullptr) return UiFailure::StatusBar;
  int parts[] = {-1};
  Send(status_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts));

  if (dpi_ == assumedDpi) {
    FitStatusBar(FALSE);
  } else {
    FitWindow(FALSE);
  }
  // Centred in the work area of the screen that holds the window.
  RECT placed{};
  ::GetWindowRect(main_.Get(), &placed);
  const RECT area = WorkArea(::MonitorFromWindow(main_.Get(), MONITOR_DEFAULTTOPRIMARY));
  ::SetWindowPos(main_.Get(), nullptr,
                 area.left + (area.right - area.left - (placed.right - placed.left)) / 2,
                 area.top + (area.bottom - area.top - (placed.bottom - placed.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return UiFailure::None;
}

// A container's controls are made in table order, once: after a control that could not be made,
// none is tried again, and the container's controls are never all there. A control outside the
// containers is made alone, once.
bool Win32Ui::MakeControls(int number) {
  Control* page = Find(number, ControlKind::Container);
  if (page == nullptr) {
    Control* alone = Find(number);
    return alone == nullptr || alone->spec.parent != 0 || MakeAlone(*alone);
  }
  bool tried = page->made;
  page->made = true;
  if (!tried && !MakeContainer(*page)) tried = true;
  if (page->hwnd == nullptr) return false;
  for (int i = 0; i < controlCount_; ++i) {
    Control& control = controls_[i];
    if (control.spec.parent != number) continue;
    if (!tried && !CreateControl(control)) tried = true;
    if (control.hwnd == nullptr) return false;
  }
  return true;
}

// A page's window, without its controls.
bool Win32Ui::MakeContainer(Control& page) {
  if (page.hwnd != nullptr) return true;
  if (!CreateControl(page)) return false;
  TakePlace(page);
  return true;
}

// A control outside the containers: the buttons, made with the window unless they start hidden,
// then when first shown.
bool Win32Ui::MakeAlone(Control& control) {
  if (!control.made) {
    control.made = true;
    if (CreateControl(control)) TakePlace(control);
  }
  return control.hwnd != nullptr;
}

// A control made after others of its window takes its place among them in table order: the order
// in which Tab reaches them, and screen readers list them.
void Win32Ui::TakePlace(const Control& control) {
  HWND after = HWND_TOP;
  bool laterMade = false;
  for (int i = 0; i < controlCount_; ++i) {
    const Control& other = controls_[i];
    if (&other == &control || other.hwnd == nullptr || other.spec.parent != control.spec.parent) {
      continue;
    }
    if (&other < &control) {
      after = other.hwnd;
    } else {
      laterMade = true;
    }
  }
  if (laterMade) {
    ::SetWindowPos(control.hwnd, after, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
}

// Once the window is shown, the pages not made yet are made one per idle wait, so that they are
// ready before they are needed; a page that fails says so when it is to be shown.
bool Win32Ui::MakeNextPage() {
  if (holdAreas_) return false;
  for (int i = 0; i < controlCount_; ++i) {
    const Control& page = controls_[i];
    if (page.spec.kind == ControlKind::Container && !page.made) {
      static_cast<void>(MakeControls(page.spec.number));
      return true;
    }
  }
  return false;
}

bool Win32Ui::CreateControl(Control& control) {
  const ControlSpec& spec = control.spec;
  HWND parent = main_.Get();
  if (spec.parent != 0) parent = Find(spec.parent)->hwnd;
  const wchar_t* windowClass = L"STATIC";
  DWORD style = WS_CHILD | (control.visible ? WS_VISIBLE : 0) | (control.enabled ? 0 : WS_DISABLED);
  DWORD exStyle = 0;
  std::wstring text = Widen(control.text);
  switch (spec.kind) {
    case ControlKind::Container:
      windowClass = kPageClass;
      style |= WS_CLIPSIBLINGS;
      exStyle = WS_EX_CONTROLPARENT;
      text.clear();
      break;
    case ControlKind::Static:
      // Package texts may hold "&": shown as typed, never as a mnemonic.
      style |= SS_NOPREFIX | ((spec.style & StyleRightAligned) ? SS_RIGHT
                              : (spec.style & StyleCentred)    ? SS_CENTER
                                                               : SS_LEFT);
      break;
    case ControlKind::TextField:
      windowClass = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL | ((spec.style & StyleReadOnly) ? ES_READONLY : 0);
      if (!(spec.style & StyleNoBorder)) exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::DropDown:
      windowClass = WC_COMBOBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT;
      text.clear();
      break;
    case ControlKind::CheckBox:
      windowClass = L"BUTTON";
      style |= WS_TABSTOP | BS_AUTOCHECKBOX;
      break;
    case ControlKind::Button:
      windowClass = L"BUTTON";
      style |= WS_TABSTOP | ((spec.style & StyleDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
    case ControlKind::CheckList:
      windowClass = WC_LISTVIEWW;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::TextArea:
      // The rich-edit library is loaded with the first text area, from the system folder only.
      if (richEdit_ == nullptr) {
        richEdit_ = LoadSystemLibrary(L"Msftedit.dll");
        richEditClass_ = MSFTEDIT_CLASS;
      }
      if (richEdit_ == nullptr) {
        richEdit_ = LoadSystemLibrary(L"Riched20.dll");
        richEditClass_ = RICHEDIT_CLASSW;
      }
      if (richEdit_ == nullptr) return false;
      windowClass = richEditClass_;
      style |= WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
               ES_AUTOHSCROLL | ES_NOHIDESEL | ES_DISABLENOSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      text.clear();
      break;
  }
  // A text area that no label precedes gets one of no size: screen readers name a control after
  // the static text created just before it, whether or not it can be seen.
  if (spec.kind == ControlKind::TextArea && spec.text != nullptr && *spec.text != '\0') {
    if (::CreateWindowExW(0, L"STATIC", Widen(spec.text).c_str(),
                          WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, parent, nullptr,
                          ::GetModuleHandleW(nullptr), nullptr) == nullptr) {
      return false;
    }
  }
  control.hwnd = ::CreateWindowExW(
      exStyle, windowClass, text.c_str(), style, Scale(spec.x), Scale(spec.y), Scale(spec.width),
      Scale(OpenHeight(spec)), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.number)),
      ::GetModuleHandleW(nullptr), this);
  if (control.hwnd == nullptr) return false;

  Quiet quiet(quiet_);
  Send(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  if (spec.kind == ControlKind::CheckList) {
    const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
    Send(control.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = Scale(spec.width);
    std::wstring title = Widen(spec.text ? spec.text : "");
    column.pszText = title.data();
    if (SendInt(control.hwnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)) != 0) {
      return false;
    }
  } else if (spec.kind == ControlKind::TextArea) {
    Send(control.hwnd, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SetWordWrap(spec.number, control.wrap);  // none until asked
    if (!holdAreas_) SyncArea(control);
  } else if (spec.kind == ControlKind::DropDown) {
    for (size_t i = 0; i < control.itemData.size(); ++i) {
      AddItem(spec.number, control.lines[i], control.itemData[i]);
    }
    control.lines.clear();
    control.itemData.clear();
    SelectItem(spec.number, control.selected);
  } else if (control.checked) {
    SetChecked(spec.number, true);
  }
  if (style & WS_TABSTOP) {
    ::SetWindowSubclass(control.hwnd, ControlProc, 1, reinterpret_cast<DWORD_PTR>(&control));
  }
  return true;
}

// A drop-down's height is that of its open list.
int Win32Ui::OpenHeight(const ControlSpec& spec) {
  return spec.kind == ControlKind::DropDown ? kDropDownOpenHeight : spec.height;
}

// Positions, sizes and the font follow the DPI of the screen the window is on.
void Win32Ui::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  font_.Reset(CreateMessageFont(dpi));
  const HFONT font = static_cast<HFONT>(font_.Get());
  FitWindow(TRUE);
  for (int i = 0; i < controlCount_; ++i) {
    Control& control = controls_[i];
    const ControlSpec& spec = control.spec;
    if (control.hwnd == nullptr) continue;  // made later at the DPI of then
    ::MoveWindow(control.hwnd, Scale(spec.x), Scale(spec.y), Scale(spec.width),
                 Scale(OpenHeight(spec)), TRUE);
    Send(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (spec.kind == ControlKind::CheckList) {
      Send(control.hwnd, LVM_SETCOLUMNWIDTH, 0, Scale(spec.width));
    }
  }
}

// The window's size at its DPI, with the status bar along its bottom in the window's font.
void Win32Ui::FitWindow(BOOL redraw) {
  const RECT outer = OuterRect(Scale(width_), Scale(height_), dpi_);
  ::SetWindowPos(main_.Get(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FitStatusBar(redraw);
}

void Win32Ui::FitStatusBar(BOOL redraw) {
  if (status_) {
    Send(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), redraw);
    Send(status_, WM_SIZE, 0, 0);
  }
}

void Win32Ui::ShowMainWindow() {
  if (!main_) return;
  holdAreas_ = false;
  for (int i = 0; i < controlCount_; ++i) SyncArea(controls_[i]);
  ::ShowWindow(main_.Get(), SW_SHOW);
  ::SetForegroundWindow(main_.Get());
  ::UpdateWindow(main_.Get());
  StartCom();
}

void Win32Ui::SetTitle(const std::string& title) {
  if (main_) ::SetWindowTextW(main_.Get(), Widen(title).c_str());
}

std::string Win32Ui::Title() {
  return main_ ? Narrow(WindowText(main_.Get())) : std::string();
}

void Win32Ui::SetStatusText(const std::string& text) {
  if (status_) Send(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

ScreenPoint Win32Ui::WindowOrigin() {
  RECT outer{};
  if (main_) ::GetWindowRect(main_.Get(), &outer);
  return {outer.left, outer.top};
}

bool Win32Ui::ControlExists(int control) {
  return Find(control) != nullptr;
}

void Win32Ui::SetText(int number, const std::string& text) {
  Control* control = Find(number);
  if (control == nullptr) return;
  Quiet quiet(quiet_);
  switch (control->spec.kind) {
    case ControlKind::DropDown: {
      int found = -1;
      for (int i = 0, n = ItemCount(number); i < n && found < 0; ++i) {
        if (ItemText(number, i) == text) found = i;
      }
      SelectItem(number, found);
      break;
    }
    case ControlKind::CheckList:
      break;
    case ControlKind::TextArea:
      control->lines.clear();
      if (!text.empty()) control->lines = SplitAreaLines(text);
      SetAreaText(*control, true);
      break;
    default:
      if (control->hwnd == nullptr) {
        control->text = text;
      } else {
        ::SetWindowTextW(control->hwnd, Widen(text).c_str());
      }
      break;
  }
}

std::string Win32Ui::Text(int number) {
  Control* control = Find(number);
  if (control == nullptr) return {};
  switch (control->spec.kind) {
    case ControlKind::DropDown:
    case ControlKind::CheckList:
      return ItemText(number, SelectedItem(number));
    case ControlKind::TextArea: {
      std::string text;
      for (size_t i = 0; i < control->lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += control->lines[i];
      }
      return text;
    }
    default:
      return control->hwnd ? Narrow(WindowText(control->hwnd)) : control->text;
  }
}

void Win32Ui::SetEnabled(int number, bool enabled) {
  Control* control = Find(number);
  if (control == nullptr) return;
  control->enabled = enabled;
  if (control->hwnd) ::EnableWindow(control->hwnd, enabled ? TRUE : FALSE);
}

bool Win32Ui::IsEnabled(int number) {
  Control* control = Find(number);
  if (control == nullptr) return false;
  return control->hwnd ? ::IsWindowEnabled(control->hwnd) != FALSE : control->enabled;
}

// A page shown has its controls: it is made hidden, with them, then shown whole. A control outside
// the pages that started hidden is made, shown, when first shown.
void Win32Ui::SetVisible(int number, bool visible) {
  Control* control = Find(number);
  if (control == nullptr) return;
  if (control->spec.kind == ControlKind::Container) {
    if (visible) static_cast<void>(MakeControls(number));
    control->visible = visible;
  } else {
    control->visible = visible;
    if (visible && control->spec.parent == 0) static_cast<void>(MakeAlone(*control));
  }
  if (control->hwnd) ::ShowWindow(control->hwnd, visible ? SW_SHOW : SW_HIDE);
}

// The control's own state, whether or not its container or the window is shown.
bool Win32Ui::IsVisible(int number) {
  Control* control = Find(number);
  if (control == nullptr) return false;
  return control->hwnd ? (::GetWindowLongW(control->hwnd, GWL_STYLE) & WS_VISIBLE) != 0
                       : control->visible;
}

void Win32Ui::SetFocus(int number) {
  if (Control* control = Made(number)) ::SetFocus(control->hwnd);
}

int Win32Ui::FocusedControl() {
  return NumberOf(::GetFocus());
}

void Win32Ui::SetAccessibleName(int number, const std::string& name) {
  Control* control = Find(number);
  if (control == nullptr) return;
  std::wstring wide = Widen(name);
  if (wide == control->accessibleName) return;
  control->accessibleName = std::move(wide);
  // Screen readers that keep the control's object learn that its name changed.
  if (control->hwnd) {
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control->hwnd, OBJID_CLIENT, CHILDID_SELF);
  }
}

void Win32Ui::SetAccessibleDescription(int number, const std::string& description) {
  Control* control = Find(number);
  if (control == nullptr) return;
  std::wstring wide = Widen(description);
  if (wide == control->accessibleDescription) return;
  control->accessibleDescription = std::move(wide);
  if (control->hwnd) {
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control->hwnd, OBJID_CLIENT, CHILDID_SELF);
  }
}

void Win32Ui::SetChecked(int number, bool checked) {
  Quiet quiet(quiet_);
  if (Control* control = Find(number, ControlKind::CheckBox)) {
    control->checked = checked;
    if (control->hwnd) Send(control->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
  }
}

bool Win32Ui::IsChecked(int number) {
  Control* control = Find(number, ControlKind::CheckBox);
  if (control == nullptr) return false;
  return control->hwnd ? Send(control->hwnd, BM_GETCHECK) == BST_CHECKED : control->checked;
}

int Win32Ui::AddItem(int number, const std::string& text, int data) {
  Control* control = ItemList(number);
  if (control == nullptr) return -1;
  Quiet quiet(quiet_);
  if (control->spec.kind == ControlKind::DropDown && control->hwnd == nullptr) {
    control->lines.push_back(text);
    control->itemData.push_back(data);
    return static_cast<int>(control->itemData.size()) - 1;
  }
  std::wstring wide = Widen(text);
  if (control->spec.kind == ControlKind::DropDown) {
    const int index = SendInt(control->hwnd, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(wide.c_str()));
    if (index < 0) return -1;
    Send(control->hwnd, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return index;
  }
  if (control->spec.kind == ControlKind::CheckList) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = ItemCount(number);
    item.pszText = wide.data();
    item.lParam = data;
    return SendInt(control->hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  return -1;
}

void Win32Ui::ClearItems(int number) {
  Control* control = ItemList(number);
  if (control == nullptr) return;
  control->lines.clear();
  control->itemData.clear();
  control->selected = -1;
  if (control->hwnd == nullptr) return;
  Quiet quiet(quiet_);
  if (control->spec.kind == ControlKind::DropDown) Send(control->hwnd, CB_RESETCONTENT);
  if (control->spec.kind == ControlKind::CheckList) Send(control->hwnd, LVM_DELETEALLITEMS);
}

int Win32Ui::ItemCount(int number) {
  Control* control = ItemList(number);
  if (control == nullptr) return 0;
  if (control->hwnd == nullptr) return static_cast<int>(control->itemData.size());
  int count = 0;
  if (control->spec.kind == ControlKind::DropDown) count = SendInt(control->hwnd, CB_GETCOUNT);
  if (control->spec.kind == ControlKind::CheckList) {
    count = SendInt(control->hwnd, LVM_GETITEMCOUNT);
  }
  return std::max(count, 0);
}

std::string Win32Ui::ItemText(int number, int index) {
  Control* control = ItemList(number);
  if (control == nullptr || index < 0 || index >= ItemCount(number)) return {};
  if (control->hwnd == nullptr) return control->lines[static_cast<size_t>(index)];
  if (control->spec.kind == ControlKind::DropDown) {
    const int length = SendInt(control->hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = SendInt(control->hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return Narrow(text);
  }
  // A list-view item gives its text into a buffer of a size we choose: grow until it fits.
  for (size_t size = 256;; size *= 2) {
    std::wstring text(size, L'\0');
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(size);
    const int got = SendInt(control->hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(&item));
    if (got < static_cast<int>(size) - 1 || size >= (1u << 20)) {
      text.resize(static_cast<size_t>(std::max(got, 0)));
      return Narrow(text);
    }
  }
}

int Win32Ui::ItemData(int number, int index) {
  Control* control = ItemList(number);
  if (control == nullptr || index < 0 || index >= ItemCount(number)) return 0;
  if (control->hwnd == nullptr) return control->itemData[static_cast<size_t>(index)];
  if (control->spec.kind == ControlKind::DropDown) {
    return SendInt(control->hwnd, CB_GETITEMDATA, static_cast<WPARAM>(index));
  }
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  Send(control->hwnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return static_cast<int>(item.lParam);
}

void Win32Ui::SelectItem(int number, int index) {
  Control* control = ItemList(number);
  if (control == nullptr || index >= ItemCount(number)) return;
  if (index < 0) index = -1;
  control->selected = index;
  if (control->hwnd == nullptr) return;
  Quiet quiet(quiet_);
  if (control->spec.kind == ControlKind::DropDown) {
    Send(control->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index));
  } else if (control->spec.kind == ControlKind::CheckList) {
    LVITEMW item{};
    if (index >= 0) {
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = 0;
      Send(control->hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
           reinterpret_cast<LPARAM>(&item));
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      Send(control->hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
           reinterpret_cast<LPARAM>(&item));
      Send(control->hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
      return;
    }
    // No item selected, but one keeps the focus mark: the screen reader names it, and the space
    // bar toggles it, without an arrow key first.
    item.stateMask = LVIS_SELECTED;
    item.state = 0;
    Send(control->hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (ItemCount(number) > 0 &&
        SendInt(control->hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) < 0) {
      item.stateMask = LVIS_FOCUSED;
      item.state = LVIS_FOCUSED;
      Send(control->hwnd, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
}

int Win32Ui::SelectedItem(int number) {
  Control* control = ItemList(number);
  if (control == nullptr) return -1;
  if (control->hwnd == nullptr) return control->selected;
  int index = -1;
  if (control->spec.kind == ControlKind::DropDown) index = SendInt(control->hwnd, CB_GETCURSEL);
  if (control->spec.kind == ControlKind::CheckList) {
    index = SendInt(control->hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  }
  return index < 0 ? -1 : index;
}

void Win32Ui::SetItemChecked(int number, int index, bool checked) {
  Control* control = Find(number, ControlKind::CheckList) ? Made(number) : nullptr;
  if (control == nullptr || index < 0 || index >= ItemCount(number)) return;
  Quiet quiet(quiet_);
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2u : 1u);
  Send(control->hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
       reinterpret_cast<LPARAM>(&item));
}

bool Win32Ui::IsItemChecked(int number, int index) {
  Control* control = Find(number, ControlKind::CheckList) ? Made(number) : nullptr;
  if (control == nullptr || index < 0 || index >= ItemCount(number)) return false;
  const auto state = static_cast<UINT>(
      Send(control->hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK));
  return (state >> 12) == 2;
}

// A text area holds its lines as paragraphs separated by one "\r" each. While the window has never
// been shown, the lines only wait in the list (`held`): every change of a rich-edit control lays
// its text out again, and nobody can see or read it yet. SyncArea gives the control its text.
void Win32Ui::SetAreaText(Control& area, bool mayWait) {
  if (mayWait && Holding(area)) {
    area.held = true;
    return;
  }
  area.held = false;
  std::wstring text;
  for (size_t i = 0; i < area.lines.size(); ++i) {
    if (i > 0) text += L'\r';
    text += Widen(area.lines[i]);
  }
  ::SetWindowTextW(area.hwnd, text.c_str());
}

// Read-only keeps the user from typing; the program lifts it for its own change.
void Win32Ui::ReplaceAreaRange(Control& area, LONG start, LONG end, const std::wstring& text) {
  Send(area.hwnd, EM_SETREADONLY, FALSE);
  CHARRANGE range{start, end};
  Send(area.hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  Send(area.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  Send(area.hwnd, EM_SETREADONLY, TRUE);
}

void Win32Ui::SyncArea(Control& area) {
  if (!area.held || area.hwnd == nullptr) return;
  Quiet quiet(quiet_);
  SetAreaText(area, false);
}

void Win32Ui::AppendLine(int number, const std::string& line) {
  Control* area = Find(number, ControlKind::TextArea);
  if (area == nullptr) return;
  Quiet quiet(quiet_);
  if (Holding(*area)) {
    for (std::string& piece : SplitAreaLines(line)) area->lines.push_back(std::move(piece));
    area->held = true;
    return;
  }
  SyncArea(*area);
  for (std::string& piece : SplitAreaLines(line)) {
    std::wstring text = area->lines.empty() ? std::wstring() : std::wstring(L"\r");
    text += Widen(piece);
    area->lines.push_back(std::move(piece));
    ReplaceAreaRange(*area, -1, -1, text);
  }
}

int Win32Ui::LineCount(int number) {
  Control* area = Find(number, ControlKind::TextArea);
  return area ? static_cast<int>(area->lines.size()) : 0;
}

void Win32Ui::RemoveFirstLine(int number) {
  Control* area = Find(number, ControlKind::TextArea);
  if (area == nullptr || area->lines.empty()) return;
  Quiet quiet(quiet_);
  if (Holding(*area)) {
    area->lines.erase(area->lines.begin());
    area->held = true;
    return;
  }
  SyncArea(*area);
  const auto length = static_cast<LONG>(Widen(area->lines.front()).size());
  area->lines.erase(area->lines.begin());
  if (area->lines.empty()) {
    SetAreaText(*area, false);
  } else {
    ReplaceAreaRange(*area, 0, length + 1, L"");
  }
}

void Win32Ui::ClearLines(int number) {
  Control* area = Find(number, ControlKind::TextArea);
  if (area == nullptr) return;
  Quiet quiet(quiet_);
  area->lines.clear();
  SetAreaText(*area, true);
}

void Win32Ui::SelectAllText(int number) {
  Control* control = Made(number);
  if (control == nullptr) return;
  SyncArea(*control);
  if (control->spec.kind == ControlKind::TextArea || control->spec.kind == ControlKind::TextField) {
    Send(control->hwnd, EM_SETSEL, 0, -1);
  }
}

void Win32Ui::SetCaretToStart(int number) {
  Control* control = Made(number);
  if (control == nullptr) return;
  SyncArea(*control);
  if (control->spec.kind == ControlKind::TextArea || control->spec.kind == ControlKind::TextField) {
    Send(control->hwnd, EM_SETSEL, 0, 0);
    Send(control->hwnd, EM_SCROLLCARET);
  }
}

void Win32Ui::SetWordWrap(int number, bool wrap) {
  if (Control* area = Find(number, ControlKind::TextArea)) {
    area->wrap = wrap;
    if (area->hwnd) Send(area->hwnd, EM_SETTARGETDEVICE, 0, wrap ? 0 : 1);
  }
}

}  // namespace zebo::win32
