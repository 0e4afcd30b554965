/*
 * Drives a separately running program through the real desktop and reads back what happened:
 * window state and stacking, tooltips and balloons, injected keys and mouse input, and the
 * foreground. Plain queries take one look and return, while helpers that need an effect to appear
 * poll through waitUntil, and several of them record a gtest failure on timeout. Mouse input and
 * pressKeys let the receiving threads catch up before returning, so the next step starts from a
 * settled state. The foreground helpers share one small window of the test process, created on
 * first use. Where Wine and Windows behave differently, the code branches on runningUnderWine.
 */
#include "tests/support/harness.h"

#include "base/virtual_screen.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dwmapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace tovalin::test {

// When the handle names no window, only exists is filled in, so check it before relying on the
// other members. The values come from separate calls and can straddle a change in the window.
WindowState windowState(HWND window) {
    WindowState state;
    state.exists = IsWindow(window) != FALSE;
    if (!state.exists) {
        return state;
    }
    GetWindowRect(window, &state.outer);
    // The outer rectangle can include invisible resize borders, while DWM reports the frame as
    // drawn. The outer one must be read first because it is the fallback when DWM gives no answer.
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &state.rect,
                                     sizeof(state.rect)))) {
        state.rect = state.outer;
    }
    state.visible = IsWindowVisible(window) != FALSE;
    state.topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    state.minimized = IsIconic(window) != FALSE;
    state.maximized = IsZoomed(window) != FALSE;
    return state;
}

std::wstring windowTitle(HWND window) {
    // Another process's title is read without a message, so a hung window answers too.
    wchar_t title[512] = {};
    // At most 511 characters and a terminator fit, so a longer title comes back cut. If the call
    // fails, the zeroed buffer yields an empty string.
    GetWindowTextW(window, title, 512);
    return title;
}

// Index 0 is the top of the stack. The walk follows live links rather than a snapshot, so windows
// moving meanwhile can distort the result.
std::vector<HWND> topLevelZOrder() {
    std::vector<HWND> order;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        order.push_back(window);
    }
    return order;
}

// A false result does not prove that b is above a: it is also returned when either window is
// missing from the walk, or when both are the same.
bool isAbove(HWND a, HWND b) {
    const std::vector<HWND> order = topLevelZOrder();
    const auto ia = std::find(order.begin(), order.end(), a);
    const auto ib = std::find(order.begin(), order.end(), b);
    return ia != order.end() && ib != order.end() && ia < ib;
}

namespace {

// Checks for a subsequence, so other windows may sit in between. With the order A, X, B, the list
// {A, B} passes: A is at 0, the search resumes at 1 and finds B at 2. The list {B, A} fails
// because the search for A starts after B. An empty list passes.
bool stackedInOrder(const std::vector<HWND>& topFirst) {
    const std::vector<HWND> order = topLevelZOrder();
    auto from = order.begin();
    for (HWND window : topFirst) {
        from = std::find(from, order.end(), window);
        if (from == order.end()) {
            return false;
        }
        ++from;
    }
    return true;
}

} // namespace

bool waitForStacking(const std::vector<HWND>& topFirst, Milliseconds timeout) {
    // Twice in a row, so a walk that raced a move cannot pass either.
    int seen = 0;
    // A failed walk sets the count back to zero. Walks giving yes, no, yes, yes make it 1, 0, 1,
    // 2, so only the fourth poll succeeds.
    return waitUntil([&] { return stackedInOrder(topFirst) ? ++seen >= 2 : (seen = 0, false); },
                     timeout);
}

// One walk serves all the windows, so the positions can be compared with each other. 0 is the top
// and -1 marks a window that was not found.
std::string stackingText(const std::vector<HWND>& windows) {
    const std::vector<HWND> order = topLevelZOrder();
    std::string text = "Z positions:";
    for (HWND window : windows) {
        const auto at = std::find(order.begin(), order.end(), window);
        text += ' ';
        text += std::to_string(at == order.end() ? -1 : at - order.begin());
    }
    return text;
}

std::vector<HWND> topLevelWindowsOfProcess(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    // The callback captures nothing, as a plain function pointer requires, so its state travels
    // through the LPARAM. EnumWindows returns only after the last callback, which keeps the local
    // search object alive long enough.
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId) {
                s->found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// A tooltip control can exist while hidden, so the class name alone would not show that anything
// is on screen.
bool isVisibleTooltip(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return IsWindowVisible(window) && std::wstring(name) == L"tooltips_class32";
}

} // namespace

bool tooltipOfProcessShown(DWORD processId) {
    for (HWND w : topLevelWindowsOfProcess(processId)) {
        if (isVisibleTooltip(w)) {
            return true;
        }
    }
    return false;
}

// The shell, not the program that asked for it, owns a balloon's window. Hence a visible tooltip
// of any process other than the program's counts.
bool shellBalloonShown(DWORD programProcessId) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner != programProcessId && isVisibleTooltip(w)) {
            return true;
        }
    }
    return false;
}

// Asks the tooltip control for its first tool. The message carries a pointer that Windows does not
// translate between processes, so the structure and its text buffer must live in the owner's
// memory. Only the first matching tooltip in Z order is tried: a failure there ends the search
// with no text.
std::optional<std::wstring> shellBalloonText(DWORD programProcessId) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == programProcessId || !isVisibleTooltip(w)) {
            continue;
        }
        // The tooltip's text lives in the shell's memory: its tool is read there.
        unique_handle process(
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner));
        if (!process) {
            return std::nullopt;
        }
        constexpr size_t kTextUnits = 4096;
        // One remote block holds the structure followed directly by the text: 4096 characters, or
        // 8192 bytes, after the TOOLINFOW.
        const size_t size = sizeof(TOOLINFOW) + kTextUnits * sizeof(wchar_t);
        void* remote =
            VirtualAllocEx(process.get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!remote) {
            return std::nullopt;
        }
        // Declared after the process handle, so it runs before that handle is destroyed, on every
        // return below. MEM_RELEASE requires the size to be 0.
        const scope_exit release{[&] { VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE); }};
        auto* remoteText =
            reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(TOOLINFOW));
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // This address is valid only in the tooltip's process. Here it may be passed on or used
        // for remote reads and writes, but not dereferenced.
        tool.lpszText = remoteText;
        const std::vector<wchar_t> zeros(kTextUnits, L'\0');
        DWORD_PTR result = 0;
        // The order matters: the message goes out only after both writes succeed, since the
        // control reads the structure on receipt. Its wParam 0 selects the first tool, and a zero
        // result means there is none.
        if (!WriteProcessMemory(process.get(), remote, &tool, sizeof(tool), nullptr) ||
            !WriteProcessMemory(process.get(), remoteText, zeros.data(),
                                zeros.size() * sizeof(wchar_t), nullptr) ||
            !SendMessageTimeoutW(w, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(remote),
                                 SMTO_ABORTIFHUNG, 2000, &result) ||
            !result) {
            return std::nullopt;
        }
        std::vector<wchar_t> text(kTextUnits, L'\0');
        // Reads 4095 of the 4096 characters, so the last element stays zero and the string built
        // below always finds its end.
        if (!ReadProcessMemory(process.get(), remoteText, text.data(),
                               (kTextUnits - 1) * sizeof(wchar_t), nullptr)) {
            return std::nullopt;
        }
        return std::wstring(text.data());
    }
    return std::nullopt;
}

// An empty result means no obstacle was found; otherwise the text gives the reason. A failed query
// counts as an obstacle, so an unknown state is not mistaken for a clear one.
std::optional<std::string> balloonsHeldBack() {
    if (runningUnderWine()) {
        return std::nullopt;
    }
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) {
        return "the notification state cannot be read";
    }
    switch (state) {
    case QUNS_ACCEPTS_NOTIFICATIONS:
        return std::nullopt;
    case QUNS_QUIET_TIME:
        return "quiet time (the first hour after a first sign-in)";
    case QUNS_BUSY:
    case QUNS_RUNNING_D3D_FULL_SCREEN:
    case QUNS_PRESENTATION_MODE:
        return "a full-screen program or a presentation";
    // Several states end up here, QUNS_NOT_PRESENT and QUNS_APP among them, so the number is added
    // to tell them apart.
    default:
        return "Do not disturb, Focus assist or a locked desktop (state " +
               std::to_string(static_cast<int>(state)) + ")";
    }
}

namespace {

constexpr wchar_t kBalloonCount[] = L"TovalinTestBalloonsShown";

// The property's handle value is itself the number, not a pointer. A window without the property
// reads as 0.
INT_PTR balloonCount(HWND window) {
    return reinterpret_cast<INT_PTR>(GetPropW(window, kBalloonCount));
}

} // namespace

// Call this before the action that should raise a balloon, and keep the result for balloonShown.
// Hooking a thread of another process requires the hook procedures to be in a DLL, hence the probe
// library. Under Wine, or without a window, no hooks are set.
BalloonWatch watchBalloons(const Tovalin& tovalin) {
    BalloonWatch watch;
    watch.processId = tovalin.process.id();
    watch.window = tovalin.window;
    if (runningUnderWine() || !tovalin.window) {
        return watch;
    }
    watch.probe.reset(LoadLibraryW((binaryDirectory() + L"\\callback_probe.dll").c_str()));
    // Through the generic function type, which converts to any other.
    const auto hookProc = [&](const char* name) {
        return reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void (*)()>(GetProcAddress(watch.probe.get(), name)));
    };
    const HOOKPROC sent = hookProc("probeSentMessage");
    const HOOKPROC posted = hookProc("probePostedMessage");
    const DWORD thread = GetWindowThreadProcessId(tovalin.window, nullptr);
    // WH_CALLWNDPROC sees sent messages and WH_GETMESSAGE posted ones. If either procedure is
    // missing neither hook is set, and the check below reports it.
    if (sent && posted) {
        watch.sent.reset(SetWindowsHookExW(WH_CALLWNDPROC, sent, watch.probe.get(), thread));
        watch.posted.reset(SetWindowsHookExW(WH_GETMESSAGE, posted, watch.probe.get(), thread));
    }
    if (!watch.sent || !watch.posted) {
        ADD_FAILURE() << "the balloon probe could not be hooked into tovalin.exe, error "
                      << GetLastError();
    }
    // The baseline lets one program window be watched repeatedly: if the count is 3 here, only 4
    // or more means a new balloon.
    watch.before = balloonCount(tovalin.window);
    return watch;
}

// Under Wine this sees only a balloon that is visible right now. On Windows it compares counts, so
// it does not depend on the balloon still being open.
bool balloonShown(const BalloonWatch& watch) {
    if (runningUnderWine()) {
        return shellBalloonShown(watch.processId);
    }
    return balloonCount(watch.window) > watch.before;
}

// WS_EX_APPWINDOW forces a button even for an owned window or a tool window. Without it, the
// window must have no owner and must not be a tool window.
bool takesTaskbarButtonOnWindows(HWND window) {
    if (!IsWindowVisible(window)) {
        return false;
    }
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return (exStyle & WS_EX_APPWINDOW) ||
           (!GetWindow(window, GW_OWNER) && !(exStyle & WS_EX_TOOLWINDOW));
}

// Outside Wine the result is always empty, which says nothing about the taskbar there.
std::vector<HWND> wineTaskbarButtonWindows() {
    std::vector<HWND> shown;
    if (!runningUnderWine()) {
        return shown;
    }
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    for (HWND child = taskbar ? GetWindow(taskbar, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        // The button's control id is read as the handle of the window it stands for. The IsWindow
        // test below drops buttons whose id is not a live window.
        const auto window = reinterpret_cast<HWND>(GetWindowLongPtrW(child, GWLP_ID));
        if (lstrcmpiW(name, L"Button") == 0 && IsWindowVisible(child) && IsWindow(window)) {
            shown.push_back(window);
        }
    }
    return shown;
}

namespace {

// Keeps a title with spaces as one argument. The title say "hi" becomes "say \"hi\"", outer quotes
// included.
std::wstring quoted(const std::wstring& text) {
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        if (c == L'"') {
            out += L"\\\"";
        } else {
            out += c;
        }
    }
    return out + L"\"";
}

} // namespace

// On success windows[i] belongs to specs[i]. If the program does not start, the result has no
// windows and no failure is recorded here, so callers must check the process.
TestWindows openTestWindows(const std::vector<WindowSpec>& specs, const wchar_t* program) {
    std::wstring arguments;
    for (const WindowSpec& spec : specs) {
        arguments += L" --window " + quoted(spec.title) + L" " + std::to_wstring(spec.x) + L" " +
                     std::to_wstring(spec.y) + L" " + std::to_wstring(spec.width) + L" " +
                     std::to_wstring(spec.height);
        if (!spec.options.empty()) {
            arguments += L" " + spec.options;
        }
    }
    TestWindows result;
    result.process = startProgram(program, arguments);
    if (!result.process.valid()) {
        return result;
    }
    // testwin signals readiness by creating its windows in order; wait for all.
    const DWORD processId = result.process.id();
    const bool ready = waitUntil(
        [&] {
            // Each poll starts over, because matches left from an earlier one would shift the
            // indexes computed below.
            result.windows.clear();
            const std::vector<HWND> mine = topLevelWindowsOfProcess(processId);
            for (const WindowSpec& spec : specs) {
                // Windows titled alike are told apart by their place on the command line.
                const auto index = reinterpret_cast<HANDLE>(result.windows.size() + 1);
                HWND match = nullptr;
                for (HWND window : mine) {
                    if (GetPropW(window, L"TestWindowReady") &&
                        GetPropW(window, L"TestWindowIndex") == index &&
                        windowTitle(window) == spec.title) {
                        match = window;
                        break;
                    }
                }
                if (!match) {
                    return false;
                }
                result.windows.push_back(match);
            }
            return true;
        },
        Milliseconds(15000));
    // The failure does not stop the test. The list ends before the first spec without a match, so
    // it can be shorter than specs.
    if (!ready) {
        ADD_FAILURE() << "testwin did not open its " << specs.size() << " windows; "
                      << result.windows.size() << " found";
    }
    return result;
}

namespace {

// SendInput has queued the input when it returns. A thread answers a sent
// message when it asks for its next message; the second answer comes after
// it has taken and handled the input queued before the first.
void waitUntilTaken(HWND window) {
    for (int round = 0; round < 2 && window; ++round) {
        DWORD_PTR ignored = 0;
        // The outcome is ignored on purpose: a hung or slow window costs at most about five
        // seconds a round and does not fail the caller.
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &ignored);
    }
}

} // namespace

namespace {

// The keys a keyboard sends with the extended prefix (E0), so that Page Up
// is not taken for the keypad's 9.
bool isExtendedKey(WORD key) {
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

INPUT keyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // The release carries the same extended flag as the press, so both name the same physical key.
    input.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0) | (isExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

} // namespace

// Holds the keys down together and repeats the last one as a held key would. For Ctrl and Right
// with two repeats and no interval, a single call sends Ctrl down, Right down three times, Right
// up, Ctrl up. With an interval, the queued presses are sent before each pause.
void pressChord(std::initializer_list<WORD> keys, int repeats, Milliseconds every) {
    // Input pacing, not a wait: a person pauses between two presses, and the
    // program takes a chord sent within 50 ms of seeing the last one released
    // for that one's repeat (its clock and the messages' need not agree).
    Sleep(100);
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        inputs.push_back(keyInput(key, false));
    }
    for (int i = 0; i < repeats; ++i) {
        if (every.count() > 0) {
            SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
            inputs.clear();
            Sleep(static_cast<DWORD>(every.count()));
        }
        // Reads the last key, so the list must not be empty when repeats is above zero. With an
        // interval, the final repeat stays queued and goes out together with the releases.
        inputs.push_back(keyInput(*(keys.end() - 1), false));
    }
    // Releases run backwards, so modifiers listed first are still held when the last key goes up.
    for (auto it = keys.end(); it != keys.begin();) {
        inputs.push_back(keyInput(*--it, true));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Every round releases all keys, so the receiver gets separate chords rather than repeats of a
// held one. Three rounds of 20 ms down and 30 ms up take at least 100 + 3 * 50 = 250 ms.
void pressChordRapidly(std::initializer_list<WORD> keys, int times, Milliseconds down,
                       Milliseconds up) {
    Sleep(100); // input pacing, as in pressChord
    for (int i = 0; i < times; ++i) {
        std::vector<INPUT> inputs;
        for (WORD key : keys) {
            inputs.push_back(keyInput(key, false));
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Sleep(static_cast<DWORD>(down.count()));
        inputs.clear();
        for (auto it = keys.end(); it != keys.begin();) {
            inputs.push_back(keyInput(*--it, true));
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Sleep(static_cast<DWORD>(up.count()));
    }
}

// Tests the chord by briefly claiming it for the calling thread. It must be given back at once, or
// the test itself would block the chord. The answer holds only for that moment.
bool chordFree(UINT modifiers, UINT key) {
    if (!RegisterHotKey(nullptr, 0x7000, modifiers, key)) {
        return false;
    }
    UnregisterHotKey(nullptr, 0x7000);
    return true;
}

// Each key is pressed and released before the next, unlike in pressChord, where they are held
// together.
void pressKeys(std::initializer_list<WORD> virtualKeys) {
    for (WORD key : virtualKeys) {
        INPUT input[2] = {};
        input[0].type = INPUT_KEYBOARD;
        input[0].ki.wVk = key;
        input[1] = input[0];
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        // A menu or picker may change the foreground window with this key: the
        // next one goes to the new window only once this one is handled.
        waitUntilTaken(GetForegroundWindow());
    }
}

namespace {

INPUT mouseInput(DWORD flags, int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute input is normalised over the virtual desktop, which can start
    // left of or above the primary monitor.
    const VirtualScreen screen = readVirtualScreen();
    // Dividing by width - 1 maps the last pixel to 65535. With left at -1920 and width 3840, x = 0
    // gives 1920 * 65535 / 3839, about 32776, and x = 1919 gives 65535.
    input.mi.dx = MulDiv(x - screen.left, 65535, screen.width - 1);
    input.mi.dy = MulDiv(y - screen.top, 65535, screen.height - 1);
    // The move flag is part of button events too, so a press or release happens at the given point
    // and not wherever the pointer was.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE;
    return input;
}

void sendMouse(DWORD flags, int x, int y) {
    INPUT input = mouseInput(flags, x, y);
    SendInput(1, &input, sizeof(input));
    // Under Wine a window's thread can apply the pointer motion of earlier
    // input late and so move the pointer back, even replacing a move still
    // queued: the move is sent again until the pointer stays at the target
    // once the receiving threads have taken their input. The absolute
    // coordinates come back within a pixel.
    const bool stayed = waitUntil(
        [&] {
            const HWND foreground = GetForegroundWindow();
            waitUntilTaken(foreground);
            const HWND below = WindowFromPoint(POINT{x, y});
            // If both windows belong to one thread, the wait on the foreground window has already
            // covered its input.
            if (below && GetWindowThreadProcessId(below, nullptr) !=
                             GetWindowThreadProcessId(foreground, nullptr)) {
                waitUntilTaken(below);
            }
            const POINT now = settledCursor();
            if (std::abs(now.x - x) <= 1 && std::abs(now.y - y) <= 1) {
                return true;
            }
            // Only the move is repeated, with no button flags; resending the original flags would
            // add a second press or release.
            INPUT move = mouseInput(0, x, y);
            SendInput(1, &move, sizeof(move));
            return false;
        },
        Milliseconds(5000));
    if (!stayed) {
        ADD_FAILURE() << "the pointer did not stay at " << x << "," << y;
    }
}

} // namespace

void mouseMoveTo(int x, int y) {
    sendMouse(0, x, y);
}

// The button stays down until mouseUp, so a drag is mouseDown, mouseMoveTo, then mouseUp.
void mouseDown(int x, int y) {
    sendMouse(MOUSEEVENTF_LEFTDOWN, x, y);
}

void mouseUp(int x, int y) {
    sendMouse(MOUSEEVENTF_LEFTUP, x, y);
}

namespace {

LRESULT CALLBACK inputTargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A small window of the test process for the click that wins it the
// foreground; no title, so the program never lists it.
HWND inputTarget() {
    // Created once, by the first caller, and a failed creation is remembered as null. The window
    // belongs to that thread, so later use has to come from the same thread for its messages to be
    // pumped.
    static HWND target = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = inputTargetProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = L"TovalinTestInputTarget";
        RegisterClassW(&windowClass);
        return CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"",
                               WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, windowClass.hInstance,
                               nullptr);
    }();
    return target;
}

// Handles messages for the calling thread's windows. The test has no message loop running while it
// polls, so without this the click on its window would go unhandled.
void pumpOwnMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

} // namespace

// Windows limits which process may take the foreground, and a click on one of its own windows lets
// the test do so. The clicked window stays visible on return, and the callers here hide it when
// they are done. Under Wine nothing happens.
void takeForegroundByInput() {
    if (runningUnderWine()) {
        return;
    }
    const HWND target = inputTarget();
    if (!target) {
        ADD_FAILURE() << "no window to click for the foreground";
        return;
    }
    const VirtualScreen screen = readVirtualScreen();
    // The middle of the 8 by 8 window, which is placed at the top left corner of the virtual
    // screen.
    const POINT at{screen.left + 4, screen.top + 4};
    // Shown without activation, so that the click is what brings it to the foreground.
    SetWindowPos(target, HWND_TOPMOST, screen.left, screen.top, 8, 8,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    const POINT pointer = settledCursor();
    INPUT click[3] = {mouseInput(0, at.x, at.y), mouseInput(MOUSEEVENTF_LEFTDOWN, at.x, at.y),
                      mouseInput(MOUSEEVENTF_LEFTUP, at.x, at.y)};
    // Sent in one call so that no other input can slip in between the move, the press and the
    // release.
    SendInput(3, click, sizeof(INPUT));
    const bool won = waitUntil(
        [&] {
            pumpOwnMessages();
            return GetForegroundWindow() == target;
        },
        Milliseconds(3000));
    SetCursorPos(pointer.x, pointer.y);
    if (!won) {
        ADD_FAILURE() << "a click on a window of the test did not bring it to the foreground";
    }
}

// Only a process that may set the foreground itself can pass that right on, so the click comes
// first, and the window is hidden only after the grant. Further user input can end the grant, so
// let the program use it before sending any.
void allowForegroundFor(DWORD processId) {
    if (runningUnderWine()) {
        return;
    }
    takeForegroundByInput();
    AllowSetForegroundWindow(processId);
    ShowWindow(inputTarget(), SW_HIDE);
}

// The request is repeated on each poll because Windows may refuse or delay it. A timeout only
// returns false, leaving it to the caller to judge.
bool bringToFront(HWND window) {
    takeForegroundByInput();
    const bool front = waitUntil(
        [&] {
            SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        },
        Milliseconds(5000), Milliseconds(100));
    // Under Wine the click was skipped, and calling inputTarget here would create the window for
    // nothing.
    if (!runningUnderWine()) {
        ShowWindow(inputTarget(), SW_HIDE);
    }
    return front;
}

POINT settledCursor() {
    // The desktop's thread applies the pointer motion it reads from the X
    // server before it answers a sent message.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    POINT p{};
    GetCursorPos(&p);
    return p;
}

// Each poll reads before it sets, so success always rests on a fresh reading, and a position that
// was overridden is set again. Unlike sendMouse, it demands the exact pixel.
bool placeCursor(int x, int y) {
    return waitUntil(
        [&] {
            const POINT now = settledCursor();
            if (now.x == x && now.y == y) {
                return true;
            }
            SetCursorPos(x, y);
            return false;
        },
        Milliseconds(5000));
}

// Lets run block the calling thread while a second thread waits for the overlay, calls drive and
// checks that the overlay goes away. If the overlay never comes to the foreground, drive is
// skipped. Since drive runs on the other thread, whatever it shares with run must allow for that.
void withOverlayInput(const wchar_t* overlayClass, const std::function<void()>& run,
                      const std::function<void()>& drive) {
    bool shown = false;
    std::thread driver([&] {
        shown = waitUntil(
            [&] {
                HWND overlay = FindWindowW(overlayClass, nullptr);
                return overlay && IsWindowVisible(overlay) && GetForegroundWindow() == overlay;
            },
            Milliseconds(5000));
        if (shown) {
            drive();
        }
        // FindWindowW finds hidden windows too, so the overlay must be destroyed, not merely
        // hidden, to count as closed.
        if (!waitUntil([&] { return FindWindowW(overlayClass, nullptr) == nullptr; },
                       Milliseconds(3000))) {
            ADD_FAILURE() << "the picker was still open after the input";
            if (HWND overlay = FindWindowW(overlayClass, nullptr)) {
                // Asks the overlay to close, so that a run still waiting for it can return and the
                // join below is reached.
                PostMessageW(overlay, WM_KEYDOWN, VK_ESCAPE, 0);
            }
        }
    });
    run();
    // Joining first makes shown readable without a lock and keeps the captured locals alive while
    // the thread uses them.
    driver.join();
    EXPECT_TRUE(shown) << "the picker never came to the foreground";
}

// #32768 is the system's window class for menus. Only the first match is examined, and a hidden
// one counts as no menu.
HWND findOpenMenu() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return (menu && IsWindowVisible(menu)) ? menu : nullptr;
}

LayeredState layeredState(HWND window) {
    LayeredState state;
    state.layered = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    // The call fails for a window that is not layered or was drawn with UpdateLayeredWindow, so
    // trust key, alpha and flags only when attributes is true.
    state.attributes =
        GetLayeredWindowAttributes(window, &state.key, &state.alpha, &state.flags) != 0;
    return state;
}

std::string layeredText(const LayeredState& s) {
    return std::string(s.layered ? "layered" : "not layered") +
           (s.attributes ? " alpha " + std::to_string(s.alpha) + " flags " +
                               std::to_string(s.flags) + " key " + std::to_string(s.key)
                         : " without attributes");
}

bool shownAtAlpha(HWND window, BYTE alpha) {
    const LayeredState s = layeredState(window);
    // The alpha value takes effect only with LWA_ALPHA, so a window layered by colour key alone
    // does not pass.
    return s.layered && s.attributes && s.alpha == alpha && (s.flags & LWA_ALPHA);
}

// Not the opposite of shownAtAlpha: a window layered at another alpha fails both.
bool notLayered(HWND window) {
    const LayeredState s = layeredState(window);
    return !s.layered && !s.attributes;
}

bool layerItself(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    // The style has to be in place first, because SetLayeredWindowAttributes fails on a window
    // that is not layered. The other extended style bits are kept.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    return SetLayeredWindowAttributes(window, key, alpha, flags) != 0;
}

} // namespace tovalin::test

namespace tovalin::test {

POINT bareDesktopPoint() {
    // These values remain if the query fails, giving the point 924, 384. A work area reaching from
    // 0, 0 to 1920, 1040 gives 1820, 520.
    RECT work{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return POINT{work.right - 100, (work.top + work.bottom) / 2};
}

} // namespace tovalin::test
