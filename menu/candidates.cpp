#include "menu/candidates.h"

#include "base/names.h"
#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/window_access.h"
#include "engine/window_frame.h"
#include "rules/pattern.h"

#include <algorithm>

namespace tovalin {
namespace {

constexpr int kActiveWalkSteps = 512;
// Far more windows of one shell class than any desktop has.
constexpr int kMaxShellWindowsOfAClass = 4096;

// The taskbars, the overflow panel, popup menus and the desktop window
// itself, which Wine's desktop makes the foreground window after a click on it.
constexpr std::wstring_view kShellClasses[] = {
    L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"TopLevelWindowForOverflowXamlIsland", L"#32768",
    L"#32769",
};

// Read only for the one class whose windows are the shell's by their program.
ProgramNameReader programOf(HWND window) {
    return [window] {
        ProcessNameCache names;
        return windowProgramName(names, window);
    };
}

} // namespace

bool isOverflowTitle(std::wstring_view title) {
    if (containsIgnoreCase(title, L"System Tray Overflow") ||
        containsIgnoreCase(title, L"Notification Overflow") ||
        (containsIgnoreCase(title, L"Overflow") && containsIgnoreCase(title, L"Tray"))) {
        return true;
    }
    return containsIgnoreCase(title, L"\u30aa\u30fc\u30d0\u30fc\u30d5\u30ed\u30fc") &&
           (containsIgnoreCase(title, L"\u30c8\u30ec\u30a4") ||
            containsIgnoreCase(title, L"\u901a\u77e5"));
}

bool isShellWindowNamed(std::wstring_view className, std::wstring_view title, bool isMainWindow,
                        const ProgramNameReader& program) {
    if (isMainWindow || names::isOwnUnownedClass(className)) {
        return true;
    }
    if (isShellWindowOf(className, program)) {
        return true;
    }
    for (std::wstring_view shell : kShellClasses) {
        if (className == shell) {
            return true;
        }
    }
    return isProtectedDialog(title, className) || isOverflowTitle(title);
}

ShellWindows findShellWindows() {
    ShellWindows found;
    const auto collect = [](std::unordered_set<HWND>& into, const wchar_t* className) {
        // Each the next of the class after the last, in Z order; bounded, as
        // a walk over windows that change beneath it must be.
        HWND window = nullptr;
        for (int i = 0; i < kMaxShellWindowsOfAClass; ++i) {
            window = FindWindowExW(nullptr, window, className, nullptr);
            if (!window) {
                return;
            }
            into.insert(window);
        }
    };
    for (const wchar_t* className : names::kOwnUnownedClasses) {
        collect(found.byClass, className);
    }
    for (std::wstring_view className : kShellWindowClasses) {
        collect(found.byClass, std::wstring(className).c_str());
    }
    for (std::wstring_view className : kShellClasses) {
        collect(found.byClass, std::wstring(className).c_str());
    }
    found.byClass.insert(GetDesktopWindow()); // #32769, in front under Wine
    collect(found.coreWindows, names::kStoreAppCoreClass);
    return found;
}

bool isKnownShellWindow(const ShellWindows& shell, HWND window, std::wstring_view title,
                        bool isMainWindow, const ClassNameReader& className,
                        const ProgramNameReader& program) {
    if (isMainWindow || shell.byClass.count(window) || isOverflowTitle(title)) {
        return true;
    }
    if (shell.coreWindows.count(window) && program && isShellProgram(program())) {
        return true;
    }
    return hasProtectedTitle(title) && className && isProtectedDialog(title, className());
}

bool isShellWindow(HWND window, HWND mainWindow) {
    if (!window || !IsWindow(window)) {
        return true;
    }
    return isShellWindowNamed(readClassName(window), readWindowTitle(window),
                              mainWindow && window == mainWindow, programOf(window));
}

bool isCandidateWindow(HWND window, HWND mainWindow) {
    return IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr &&
           !isShellWindow(window, mainWindow) && !readWindowTitle(window).empty() &&
           !isCloakedWindow(window);
}

bool isSizedWindow(HWND window, HWND mainWindow) {
    if (isShellWindow(window, mainWindow) || !IsWindowVisible(window) ||
        GetWindow(window, GW_OWNER) != nullptr || !IsWindow(window) || IsIconic(window) ||
        isCloakedWindow(window)) {
        return false;
    }
    const std::optional<WindowFrame> frame = readWindowFrame(window);
    return frame && frame->visible.right - frame->visible.left >= 1 &&
           frame->visible.bottom - frame->visible.top >= 1;
}

WindowFacts readWindowFacts(HWND window, HWND mainWindow) {
    WindowFacts facts;
    if (!window || !IsWindow(window)) {
        return facts;
    }
    // A top-level window is visible exactly when it has WS_VISIBLE.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    facts.minimized = (style & WS_MINIMIZE) != 0;
    facts.zoomed = (style & WS_MAXIMIZE) != 0;
    facts.title = readWindowTitle(window);
    const std::optional<WindowFrame> frame = readWindowFrame(window);
    const bool rectRead = frame.has_value();
    if (frame) {
        facts.rect = frame->visible;
    }
    const bool shown = (style & WS_VISIBLE) && GetWindow(window, GW_OWNER) == nullptr &&
                       !isShellWindowNamed(readClassName(window), facts.title,
                                           mainWindow && window == mainWindow, programOf(window)) &&
                       !isCloakedWindow(window);
    facts.candidate = shown && !facts.title.empty();
    facts.sized = shown && !facts.minimized && rectRead &&
                  facts.rect.right - facts.rect.left >= 1 &&
                  facts.rect.bottom - facts.rect.top >= 1;
    return facts;
}

CandidateList buildCandidateList(HWND mainWindow) {
    // The candidate test with each value read once: every read of another
    // program's window is a round trip to the window manager. The shell's
    // windows are known by their handles, found once, not by each window's class.
    CandidateList list;
    for (HWND window : topLevelWindows()) {
        // A top-level window is visible exactly when it has WS_VISIBLE.
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        if (!(style & WS_VISIBLE) || GetWindow(window, GW_OWNER) != nullptr) {
            continue;
        }
        std::wstring title = readWindowTitle(window);
        if (!title.empty()) {
            list.push_back({window, std::move(title), style});
        }
    }
    // After the walk: every shell window of it that is still there is found.
    const ShellWindows shell = findShellWindows();
    std::erase_if(list, [&](const CandidateWindow& c) {
        // A cloaked window would be a ghost entry: nothing of it is on screen.
        return isKnownShellWindow(
                   shell, c.window, c.title, mainWindow && c.window == mainWindow,
                   [&c] { return readClassName(c.window); }, programOf(c.window)) ||
               isCloakedWindow(c.window);
    });
    return list;
}

HWND findActiveWindow(WindowTest test, HWND mainWindow) {
    HWND window = GetForegroundWindow();
    for (int step = 0; step < kActiveWalkSteps && window; ++step) {
        if (test(window, mainWindow)) {
            return window;
        }
        window = GetWindow(window, GW_HWNDNEXT);
    }
    struct Find {
        WindowTest test;
        HWND mainWindow;
        HWND found;
    } find{test, mainWindow, nullptr};
    EnumWindows(
        [](HWND candidate, LPARAM context) -> BOOL {
            auto* f = reinterpret_cast<Find*>(context);
            if (f->test(candidate, f->mainWindow)) {
                f->found = candidate;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND chordTarget(HWND mainWindow) {
    const HWND window = GetForegroundWindow();
    if (!window || !isCandidateWindow(window, mainWindow) ||
        (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        return nullptr;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId() ? nullptr : window;
}

void moveToFront(CandidateList& list, HWND window) {
    if (!window) {
        return;
    }
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const CandidateWindow& c) { return c.window == window; });
    if (it != list.end()) {
        std::rotate(list.begin(), it, it + 1);
    }
}

} // namespace tovalin
