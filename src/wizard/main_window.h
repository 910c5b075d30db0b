// Building the main window, its shortcuts and its popup menu; a failure ends the program.
#pragma once

#include "core/core.h"

namespace zebo {

// Opens the main window hidden, titled "ZeBo", with every control of the table and the status bar.
void CreateMainWindow(Core& core);
// The same without the end: what failed, or UiFailure::None. Touches nothing but the window.
[[nodiscard]] UiFailure OpenHiddenMainWindow(Ui& ui);
// Ends the program with the fatal error of a window that could not be made; nothing on None.
void EndOnWindowFailure(Core& core, UiFailure failure);

// Registers the nine shortcuts and creates the file list's popup menu.
void CreateShortcutsAndMenu(Core& core);

}  // namespace zebo
