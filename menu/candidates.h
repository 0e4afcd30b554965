#pragma once

#include "rules/feature_rules.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tovalin {

struct CandidateWindow {
    HWND window = nullptr;
    std::wstring title;
    LONG_PTR style = 0; // as the list read it
};
using CandidateList = std::vector<CandidateWindow>;

// The seven rules on values already read: the taskbars, overflow panels,
// popup menus, the desktop and the shell's core windows, this program's main
// window and the protected dialogs. The program is read only for a core window.
[[nodiscard]] bool isShellWindowNamed(std::wstring_view className, std::wstring_view title,
                                      bool isMainWindow, const ProgramNameReader& program = {});
// The titles of the tray's overflow panels, in English and Japanese.
[[nodiscard]] bool isOverflowTitle(std::wstring_view title);

// The windows of the classes above, found by class once (a few round trips
// to the window manager, where reading every window's class is two each),
// and the core windows, which are the shell's by their program.
struct ShellWindows {
    std::unordered_set<HWND> byClass;
    std::unordered_set<HWND> coreWindows;
};
[[nodiscard]] ShellWindows findShellWindows();
using ClassNameReader = std::function<std::wstring()>;
// isShellWindowNamed on the handles found: the class is read only for a
// title of a protected dialog, the program only for a core window.
[[nodiscard]] bool isKnownShellWindow(const ShellWindows& shell, HWND window,
                                      std::wstring_view title, bool isMainWindow,
                                      const ClassNameReader& className,
                                      const ProgramNameReader& program);

// mainWindow: this program's main window.
[[nodiscard]] bool isShellWindow(HWND window, HWND mainWindow);
[[nodiscard]] bool isCandidateWindow(HWND window, HWND mainWindow);
[[nodiscard]] bool isSizedWindow(HWND window, HWND mainWindow);

// A window as a command finds it, each value read once: the candidate and
// sized-window tests on them, and what the command goes on to need.
struct WindowFacts {
    std::wstring title;
    RECT rect{}; // the visible frame
    bool candidate = false;
    bool sized = false;
    bool minimized = false;
    bool zoomed = false;
};
[[nodiscard]] WindowFacts readWindowFacts(HWND window, HWND mainWindow);

[[nodiscard]] CandidateList buildCandidateList(HWND mainWindow);

using WindowTest = bool (*)(HWND window, HWND mainWindow);
// The first window at or below the foreground window that passes the test.
[[nodiscard]] HWND findActiveWindow(WindowTest test, HWND mainWindow);

// The window a chord acts on: the foreground window itself when it is a
// candidate of another program and no tool window; null otherwise (the
// desktop, the taskbar, an untitled window, one of this program's). Never a
// window below it, as the menu's active window may be: a chord means the
// window the user is working in.
[[nodiscard]] HWND chordTarget(HWND mainWindow);

void moveToFront(CandidateList& list, HWND window);

} // namespace tovalin
