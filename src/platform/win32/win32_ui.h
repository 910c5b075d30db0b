// The user interface on Windows: the main window built from the control table, its controls by
// number, the requesters, the popup menu, the shortcuts and the event wait.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/handles.h"
#include "platform/win32/windows_api.h"

namespace zebo::win32 {

struct GdiObjectTraits {
  using Type = HGDIOBJ;
  static bool Valid(HGDIOBJ h) { return h != nullptr; }
  static void Close(HGDIOBJ h) { ::DeleteObject(h); }
};
struct MenuTraits {
  using Type = HMENU;
  static bool Valid(HMENU h) { return h != nullptr; }
  static void Close(HMENU h) { ::DestroyMenu(h); }
};
struct AcceleratorTraits {
  using Type = HACCEL;
  static bool Valid(HACCEL h) { return h != nullptr; }
  static void Close(HACCEL h) { ::DestroyAcceleratorTable(h); }
};
struct WindowTraits {
  using Type = HWND;
  static bool Valid(HWND h) { return h != nullptr; }
  static void Close(HWND h) { ::DestroyWindow(h); }
};
using GdiObject = UniqueHandle<GdiObjectTraits>;
using Menu = UniqueHandle<MenuTraits>;
using Accelerators = UniqueHandle<AcceleratorTraits>;
using Window = UniqueHandle<WindowTraits>;

class Win32Ui : public Ui {
 public:
  Win32Ui();
  ~Win32Ui() override;
  Win32Ui(const Win32Ui&) = delete;
  Win32Ui& operator=(const Win32Ui&) = delete;

  MessageAnswer MessageBox(const std::string& title, const std::string& text,
                           MessageButtons buttons, MessageIcon icon) override;

  UiFailure CreateMainWindow(const std::string& title, int width, int height,
                             std::span<const ControlSpec> controls) override;
  void ShowMainWindow() override;
  void SetTitle(const std::string& title) override;
  std::string Title() override;
  void SetStatusText(const std::string& text) override;
  ScreenPoint WindowOrigin() override;

  bool ControlExists(int control) override;
  bool MakeControls(int control) override;
  void SetText(int control, const std::string& text) override;
  std::string Text(int control) override;
  void SetEnabled(int control, bool enabled) override;
  bool IsEnabled(int control) override;
  void SetVisible(int control, bool visible) override;
  bool IsVisible(int control) override;
  void SetFocus(int control) override;
  int FocusedControl() override;
  void SetAccessibleName(int control, const std::string& name) override;
  void SetAccessibleDescription(int control, const std::string& description) override;

  void SetChecked(int control, bool checked) override;
  bool IsChecked(int control) override;

  int AddItem(int control, const std::string& text, int data) override;
  void ClearItems(int control) override;
  int ItemCount(int control) override;
  std::string ItemText(int control, int index) override;
  int ItemData(int control, int index) override;
  void SelectItem(int control, int index) override;
  int SelectedItem(int control) override;
  void SetItemChecked(int control, int index, bool checked) override;
  bool IsItemChecked(int control, int index) override;

  void AppendLine(int control, const std::string& line) override;
  int LineCount(int control) override;
  void RemoveFirstLine(int control) override;
  void ClearLines(int control) override;
  void SelectAllText(int control) override;
  void SetCaretToStart(int control) override;
  void SetWordWrap(int control, bool wrap) override;

  void SetShortcuts(std::span<const Shortcut> shortcuts) override;
  bool CreatePopupMenu(std::span<const MenuItemSpec> items) override;
  void SetMenuItemText(int event, const std::string& text) override;
  void SetMenuItemEnabled(int event, bool enabled) override;
  int ShowPopupMenu(ScreenPoint at) override;

  std::string InputRequester(const std::string& title, const std::string& prompt,
                             const std::string& defaultText) override;
  std::string FolderRequester(const std::string& title, const std::string& startFolder) override;

  UiEvent WaitEvent(int milliseconds) override;

  // The window that owns message boxes and requesters; none until the main window exists.
  HWND owner = nullptr;
  // The main window's handle, for tests that look at the real controls.
  HWND MainWindowHandle() const { return main_.Get(); }
  // A control's handle, made if it was not yet; a text area's comes with every line in it.
  HWND ControlHandle(int control);

 private:
  // A control of a page other than the first is made when the program is idle after the window
  // shows, or before if its page is shown or a call needs the control itself; until then its record
  // keeps what the program set, and gives it to the control when it is made.
  struct Control {
    ControlSpec spec;
    HWND hwnd = nullptr;             // null until made
    std::vector<std::string> lines;  // a text area's lines as the program wrote them; a drop-down's
                                     // item texts until it is made
    std::wstring accessibleName;     // empty: the system's own
    std::wstring accessibleDescription;
    bool held = false;  // the lines are not all in the control yet
    bool made = false;  // a container: its controls were made (or tried); a control outside the
                        // containers: it was made (or tried)
    // Until made:
    std::string text;           // a static's, field's or button's text
    std::vector<int> itemData;  // a drop-down's item data
    int selected = -1;
    bool enabled = true, visible = true, checked = false, wrap = false;
  };

  static LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR id, DWORD_PTR data);
  bool IgnoredKey(const MSG& message);
  LRESULT HandleMain(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void HandleCommand(WPARAM wparam, LPARAM lparam);
  void HandleNotify(const NMHDR& header);
  void Post(UiEvent event);

  bool CreateControl(Control& control);
  bool MakeNextPage();
  bool MakeContainer(Control& page);
  bool MakeAlone(Control& control);
  void TakePlace(const Control& control);
  void ApplyDpi(UINT dpi);
  void FitWindow(BOOL redraw);
  void FitStatusBar(BOOL redraw);
  static int OpenHeight(const ControlSpec& spec);
  int Scale(int pixels) const;
  Control* Find(int control, ControlKind kind);
  Control* Find(int control);
  Control* ByHandle(HWND hwnd) const;
  Control* Made(int control);
  Control* ItemList(int control);
  bool Holding(const Control& area) const { return holdAreas_ || area.hwnd == nullptr; }
  int NumberOf(HWND hwnd) const;
  void SetAreaText(Control& area, bool mayWait);
  void SyncArea(Control& area);
  void ReplaceAreaRange(Control& area, LONG start, LONG end, const std::wstring& text);

  void StartCom();

  bool comTried_ = false, comReady_ = false;
  bool holdAreas_ = true;  // until the window is first shown
  HMODULE richEdit_ = nullptr;
  const wchar_t* richEditClass_ = L"";
  Window main_;
  HWND status_ = nullptr;
  GdiObject font_;
  UINT dpi_ = 96;
  int width_ = 0, height_ = 0;
  std::unique_ptr<Control[]> controls_;  // in table order
  int controlCount_ = 0;
  Accelerators accelerators_;
  Menu popup_;
  std::deque<UiEvent> pending_;
  HWND savedFocus_ = nullptr;  // restored when the window is activated again
  int quiet_ = 0;              // above 0 while the program itself changes a control
};

}  // namespace zebo::win32
