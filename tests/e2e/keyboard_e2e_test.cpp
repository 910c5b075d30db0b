// What a blind user meets key by key in the real program: every key of the window's table and the
// keys Windows dialogs know, pressed on every page, and what a screen reader reads of every control
// the user can reach with Tab, compared with a table kept beside this test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/harness/harness.h"
#include "tests/e2e/installer.h"
// After windows.h.
#include <commctrl.h>
#include <oleacc.h>

#ifndef ZEBO_E2E_DIR
#error "ZEBO_E2E_DIR names the folder of this test"
#endif

namespace zebo::e2e {
namespace {

constexpr DWORD kStartLimit = 30000;
constexpr DWORD kLimit = 10000;
// How long a key that must do nothing is given to do something.
constexpr DWORD kQuietMs = 300;

constexpr int kDescription = 6, kOperation = 71, kDestination = 62, kGroup = 81, kFiles = 85,
              kSummary = 97, kHelp = 102, kLog = 100;
const int kWizardPages[] = {kDescription, kOperation, kDestination, kGroup, kFiles, kSummary};
const int kAllPages[] = {kDescription, kOperation, kDestination, kGroup,
                         kFiles,       kSummary,   kHelp,        kLog};

// The control that has the focus once a page's countdown has run.
int PageFocus(int page) {
  switch (page) {
    case kDescription:
      return 2;
    case kOperation:
      return 73;
    case kDestination:
      return 65;
    case kGroup:
      return 84;
    case kFiles:
      return 88;
    case kSummary:
      return 99;
    case kHelp:
      return 105;
    default:
      return 101;
  }
}

const char* PageName(int page) {
  switch (page) {
    case kDescription:
      return "description";
    case kOperation:
      return "operation";
    case kDestination:
      return "destination";
    case kGroup:
      return "group";
    case kFiles:
      return "files";
    case kSummary:
      return "summary";
    case kHelp:
      return "help";
    default:
      return "log";
  }
}

// Two groups, so the group page is part of the walk; one optional file; no web site and no
// version button, so the description page holds only its fields and the navigation buttons.
std::wstring Installer() {
  PackageInfo info;
  info.ApplicationName = "Bloc-notes";
  info.ApplicationVersion = "3.2";
  info.ScriptName = "BlocNotes";
  info.ScriptVersion = "1.0";
  info.ScriptAuthor = "Auteur d'essai";
  info.Contact = "essai@example.org";
  info.Date = 1765449000;
  info.Alias = "bn";
  return WriteInstaller(L"keyboard.exe", info, {"2019", "11.0"},
                        {PackageEntry("Notes.jss", "Script A ()\r\nEndScript\r\n", FileCompile),
                         PackageEntry("Notes.jsh", "Const A = 1\r\n"),
                         PackageEntry("Extras.jss", "Script B ()\r\nEndScript\r\n", FileOptional),
                         PackageEntry("Old.jss", "Script C ()\r\nEndScript\r\n", 0, 1)});
}

class KeyboardE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(TestSettings().outDir.empty());
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_TRUE(zebo.Start(Installer()));
    main = zebo.WaitForWindow(L"ZeBo pour Bloc-notes", L"ZeBoWindow", kStartLimit);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return FocusedControlId(main) == 2; }, kStartLimit));
  }
  void TearDown() override {
    zebo.Kill();
    ::CoUninitialize();
  }

  int ShownPage() {
    for (int page : kAllPages) {
      const HWND container = PageControl(main, page);
      if (container != nullptr && ::IsWindowVisible(container)) return page;
    }
    return 0;
  }

  bool Settled(int page) {
    return WaitUntil(
        [&] { return ShownPage() == page && FocusedControlId(main) == PageFocus(page); }, kLimit);
  }

  // Shows `page` with its focus where the page puts it, from wherever the wizard is.
  bool Reach(int page) {
    if (ShownPage() == page && FocusedControlId(main) == PageFocus(page)) return true;
    if (page == kHelp || page == kLog) {
      if (!Reach(kFiles)) return false;
      PressKeyIn(main, VK_F1, page == kHelp ? kNoModifier : kAlt);
      return Settled(page);
    }
    for (int step = 0; step < 12; ++step) {
      const int shown = ShownPage();
      if (shown == page && FocusedControlId(main) == PageFocus(page)) return true;
      int key = 'P';
      if (shown == page) {
        // The right page, the focus elsewhere: out and back in puts it where the page puts it.
        key = page == kDescription ? 'S' : 'P';
      } else if (shown != kHelp && shown != kLog && Rank(shown) < Rank(page)) {
        key = 'S';
      }
      PressKeyIn(main, static_cast<WORD>(key), kAlt);
      if (!WaitUntil([&] { return ShownPage() != shown; }, kLimit)) return false;
      WaitUntil([&] { return FocusedControlId(main) == PageFocus(ShownPage()); }, kLimit);
    }
    return ShownPage() == page && FocusedControlId(main) == PageFocus(page);
  }

  static int Rank(int page) {
    for (int i = 0; i < 6; ++i) {
      if (kWizardPages[i] == page) return i;
    }
    return -1;
  }

  // A window of the program of this class is shown (a menu, a message box, a requester).
  bool WindowOfClass(const wchar_t* className) {
    for (HWND w : zebo.Windows()) {
      if (ClassName(w) == className) return true;
    }
    return false;
  }

  HWND FileList() { return PageControl(main, 88); }
  int FileCount() { return static_cast<int>(::SendMessageW(FileList(), LVM_GETITEMCOUNT, 0, 0)); }
  UINT ItemState(int index, UINT mask) {
    return static_cast<UINT>(
        ::SendMessageW(FileList(), LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
  }
  bool FileChecked(int index) { return (ItemState(index, LVIS_STATEIMAGEMASK) >> 12) == 2; }

  Program zebo;
  HWND main = nullptr;
};

// One key pressed on one page: the page shown and the control focused afterwards (0: the page's
// own focus), and a menu or window that the key opens (closed again with Escape).
struct KeyCase {
  const char* key;
  WORD virtualKey;
  int modifiers;
  int page;
  int focus;
  int openedPage = 0;  // the page after the key, when it changes
  int openedFocus = 0;
  const wchar_t* popupClass = nullptr;
};

// The expected outcome of every key on every page.
std::vector<KeyCase> Matrix() {
  std::vector<KeyCase> cases;
  struct Row {
    int page;
    int next;        // the page Next leads to (the page itself when there is none)
    int previous;    // the page Previous leads to
    int tab;         // the control Tab reaches
    int shiftTab;    // the control Shift+Tab reaches
    int spacePage;   // the page after Space on the focused control
    bool popupMenu;  // the context-menu keys open the file's menu
  };
  const Row rows[] = {
      {kDescription, kOperation, kDescription, 1, 15, kOperation, false},
      {kOperation, kDestination, kDescription, 74, 4, kOperation, false},
      {kDestination, kGroup, kOperation, 67, 63, kDestination, false},
      {kGroup, kFiles, kDestination, 2, 4, kGroup, false},
      {kFiles, kSummary, kGroup, 92, 86, kFiles, true},
      {kSummary, kSummary, kFiles, 5, 4, kSummary, false},
      {kHelp, kHelp, kFiles, 3, 104, kHelp, false},
      {kLog, kLog, kFiles, 3, 3, kLog, false},
  };
  for (const Row& r : rows) {
    const int stay = r.page;
    cases.push_back({"Escape", VK_ESCAPE, kNoModifier, r.page, 0, stay});
    cases.push_back({"Enter", VK_RETURN, kNoModifier, r.page, 0, r.next});
    cases.push_back({"Shift+Enter", VK_RETURN, kShift, r.page, 0, stay});
    cases.push_back({"Ctrl+Enter", VK_RETURN, kControl, r.page, 0, stay});
    cases.push_back({"Tab", VK_TAB, kNoModifier, r.page, 0, stay, r.tab});
    cases.push_back({"Shift+Tab", VK_TAB, kShift, r.page, 0, stay, r.shiftTab});
    cases.push_back({"Alt+S", 'S', kAlt, r.page, 0, r.next});
    cases.push_back({"Alt+P", 'P', kAlt, r.page, 0, r.previous});
    cases.push_back({"F1", VK_F1, kNoModifier, r.page, 0, kHelp});
    cases.push_back({"Alt+F1", VK_F1, kAlt, r.page, 0, kLog});
    cases.push_back({"Alt+F2", VK_F2, kAlt, r.page, 0, stay});  // no protected file: nothing
    cases.push_back({"Application", VK_APPS, kNoModifier, r.page, 0, stay, 0,
                     r.popupMenu ? L"#32768" : nullptr});
    cases.push_back(
        {"Shift+F10", VK_F10, kShift, r.page, 0, stay, 0, r.popupMenu ? L"#32768" : nullptr});
    cases.push_back({"Ctrl+A", 'A', kControl, r.page, 0, stay});
    cases.push_back({"Space", VK_SPACE, kNoModifier, r.page, 0, r.spacePage});
  }
  return cases;
}

TEST_F(KeyboardE2E, EveryKeyOnEveryPage) {
  for (const KeyCase& c : Matrix()) {
    SCOPED_TRACE(std::string(PageName(c.page)) + " x " + c.key);
    ASSERT_TRUE(Reach(c.page)) << "page " << ShownPage() << ", focus " << FocusedControlId(main);
    const bool filesBefore = c.page == kFiles && FileCount() > 0 && FileChecked(0);
    ASSERT_TRUE(PressKeyIn(main, c.virtualKey, c.modifiers));
    if (c.popupClass != nullptr) {
      const HWND popup = zebo.WaitForWindow(L"", c.popupClass, kLimit);
      EXPECT_NE(popup, nullptr) << "no menu";
      if (popup != nullptr) {
        PressKey(VK_ESCAPE);  // closes the menu, and nothing else
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(popup); }, kLimit));
      }
    }
    const int page = c.openedPage;
    const int focus = c.openedFocus != 0 ? c.openedFocus : PageFocus(page);
    if (page == c.page && c.openedFocus == 0) ::Sleep(kQuietMs);
    EXPECT_TRUE(WaitUntil([&] { return ShownPage() == page; }, kLimit))
        << "page " << ShownPage() << " shown, expected " << page;
    EXPECT_TRUE(WaitUntil([&] { return FocusedControlId(main) == focus; }, kLimit))
        << "focus on " << FocusedControlId(main) << ", expected " << focus;
    if (page == c.page) ::Sleep(kQuietMs);
    EXPECT_EQ(ShownPage(), page) << "the page changed late";
    EXPECT_EQ(FocusedControlId(main), focus) << "the focus moved late";
    EXPECT_FALSE(WindowOfClass(L"#32768")) << "a menu stayed open";
    EXPECT_FALSE(WindowOfClass(L"#32770")) << "a box or requester opened";
    ASSERT_TRUE(zebo.Running()) << "the program ended";

    if (c.page == kFiles && c.virtualKey == VK_SPACE) {
      // The space bar toggles the focused file; the next case starts from the same marks.
      EXPECT_NE(FileChecked(0), filesBefore);
      PressKeyIn(main, VK_SPACE);
      EXPECT_TRUE(WaitUntil([&] { return FileChecked(0) == filesBefore; }, kLimit));
    }
    if (c.page == kFiles && c.modifiers == kControl && c.virtualKey == 'A') {
      // Every file checked, none selected, and the first one still carries the focus mark: the
      // screen reader names it and Space toggles it at once.
      for (int i = 0; i < FileCount(); ++i) {
        EXPECT_TRUE(FileChecked(i)) << i;
        EXPECT_EQ(ItemState(i, LVIS_SELECTED), 0u) << i;
      }
      EXPECT_EQ(ItemState(0, LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));
    }
  }
}

// Escape and Enter still close an open drop-down list, as everywhere, without leaving the page.
TEST_F(KeyboardE2E, AnOpenDropDownListClosesAndThePageStays) {
  ASSERT_TRUE(Reach(kOperation));
  const HWND list = PageControl(main, 73);
  for (const int modifiers : {kNoModifier, kShift}) {
    const WORD key = modifiers == kShift ? VK_RETURN : VK_ESCAPE;
    ASSERT_TRUE(PressKeyIn(main, VK_DOWN, kAlt));
    ASSERT_TRUE(
        WaitUntil([&] { return ::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }, kLimit));
    PressKey(key, modifiers);
    EXPECT_TRUE(
        WaitUntil([&] { return ::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) == 0; }, kLimit))
        << "the list stayed open";
    ::Sleep(kQuietMs);
    EXPECT_EQ(ShownPage(), kOperation);
    EXPECT_EQ(FocusedControlId(main), 73);
  }
}

// Tabbing into a read-only text area selects nothing: the caret stays where it was.
TEST_F(KeyboardE2E, TabbingIntoATextAreaSelectsNothing) {
  ASSERT_TRUE(Reach(kHelp));
  const HWND area = PageControl(main, 105);
  ASSERT_TRUE(PressKeyIn(main, VK_TAB));  // to Previous
  ASSERT_TRUE(WaitUntil([&] { return FocusedControlId(main) == 3; }, kLimit));
  ASSERT_TRUE(PressKeyIn(main, VK_TAB, kShift));  // back to the help text... past the source field
  ASSERT_TRUE(WaitUntil([&] { return FocusedControlId(main) == 105; }, kLimit));
  EXPECT_EQ(::SendMessageW(area, EM_GETSEL, 0, 0), 0) << "text selected or caret moved";
}

// --- What a screen reader reads ---

std::wstring RoleName(long role) {
  switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
      return L"button";
    case ROLE_SYSTEM_CHECKBUTTON:
      return L"check box";
    case ROLE_SYSTEM_COMBOBOX:
      return L"combo box";
    case ROLE_SYSTEM_LIST:
      return L"list";
    case ROLE_SYSTEM_TEXT:
      return L"text";
    case ROLE_SYSTEM_CLIENT:
      return L"client";
    default:
      return L"role " + std::to_wstring(role);
  }
}

std::wstring StateNames(long state) {
  struct Bit {
    long bit;
    const wchar_t* name;
  };
  const Bit bits[] = {
      {STATE_SYSTEM_UNAVAILABLE, L"unavailable"}, {STATE_SYSTEM_FOCUSED, L"focused"},
      {STATE_SYSTEM_FOCUSABLE, L"focusable"},     {STATE_SYSTEM_CHECKED, L"checked"},
      {STATE_SYSTEM_READONLY, L"read-only"},      {STATE_SYSTEM_DEFAULT, L"default"},
      {STATE_SYSTEM_INVISIBLE, L"invisible"}};
  std::wstring names;
  for (const Bit& b : bits) {
    if (!(state & b.bit)) continue;
    if (!names.empty()) names += L",";
    names += b.name;
  }
  return names.empty() ? L"-" : names;
}

// A text on one line of the table: line breaks and tabs shown as \n and \t.
std::wstring OneLine(const std::wstring& text) {
  std::wstring line;
  for (wchar_t ch : text) {
    if (ch == L'\r') continue;
    if (ch == L'\n') {
      line += L"\\n";
    } else if (ch == L'\t') {
      line += L"\\t";
    } else {
      line += ch;
    }
  }
  return line;
}

struct Reachable {
  std::vector<HWND> controls;
};

BOOL CALLBACK CollectReachable(HWND child, LPARAM data) {
  if (::IsWindowVisible(child) && ::IsWindowEnabled(child) &&
      (::GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP)) {
    reinterpret_cast<Reachable*>(data)->controls.push_back(child);
  }
  return TRUE;
}

TEST_F(KeyboardE2E, WhatAScreenReaderReadsOfEveryControl) {
  std::string dump;
  for (int page : kAllPages) {
    ASSERT_TRUE(Reach(page)) << PageName(page);
    Reachable reachable;
    ::EnumChildWindows(main, CollectReachable, reinterpret_cast<LPARAM>(&reachable));
    for (HWND control : reachable.controls) {
      const AccessibleFacts facts = Accessible(control);
      EXPECT_TRUE(facts.found) << PageName(page) << " " << ::GetDlgCtrlID(control);
      EXPECT_FALSE(facts.name.empty()) << PageName(page) << " " << ::GetDlgCtrlID(control);
      dump += std::string(PageName(page)) + "\t" + std::to_string(::GetDlgCtrlID(control)) + "\t" +
              Utf8(OneLine(facts.name)) + "\t" + Utf8(RoleName(facts.role)) + "\t" +
              Utf8(StateNames(facts.state)) + "\t" + Utf8(OneLine(facts.description)) + "\n";
    }
  }
  const std::wstring expectedPath = WindowsPath(L"" ZEBO_E2E_DIR L"/accessibility_expected.tsv");
  std::string expected = FileBytes(expectedPath).value_or("<missing " + Utf8(expectedPath) + ">");
  std::erase(expected, '\r');
  const std::wstring actualPath = TestSettings().outDir + L"\\accessibility_actual.tsv";
  WriteFileBytes(actualPath, dump);
  EXPECT_EQ(dump, expected) << "the dump is in " << Utf8(actualPath);
}

}  // namespace
}  // namespace zebo::e2e
