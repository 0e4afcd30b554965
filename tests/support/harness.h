#pragma once

// Helpers for tests that run the real programs inside the Wine desktop.
// Every wait has a deadline; every process started here is ended by its holder.

#include <windows.h>

#include "base/unique_resource.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tovalin::test {

using Milliseconds = std::chrono::milliseconds;

// Polls until the condition holds or the deadline passes; true when it held.
bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds step = Milliseconds(20));

// True inside Wine, whose explorer is the shell and the taskbar.
bool runningUnderWine();
// The build of Windows (or the one Wine plays); Windows 11 starts at 22000.
DWORD windowsBuild();

// The folder of the running test program, where the built programs lie too.
std::wstring binaryDirectory();

// A started process; ended (terminated) when the holder goes away.
class Process {
public:
    Process() = default;
    Process(HANDLE process, DWORD id) : process_(process), id_(id) {}
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    [[nodiscard]] bool valid() const { return process_ != nullptr; }
    [[nodiscard]] DWORD id() const { return id_; }
    [[nodiscard]] HANDLE handle() const { return process_; }
    [[nodiscard]] bool running() const;
    // The exit code once the process has ended within the timeout.
    [[nodiscard]] std::optional<DWORD> waitForExit(Milliseconds timeout) const;
    void terminate();

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// Starts a program of the build folder (name without folder) with arguments.
Process startProgram(const std::wstring& exeName, const std::wstring& arguments,
                     const wchar_t* extraEnvironment = nullptr);

// Ends every process of that image name (leftovers of an earlier, killed test).
void killProcessesNamed(const wchar_t* exeName);

// --- Tovalin -----------------------------------------------------------------

HWND findTovalinWindow();
// Waits for the main window of the given process (or any, for 0).
HWND waitForTovalinWindow(Milliseconds timeout, DWORD processId = 0);
// %APPDATA%\Tovalin and its config.txt in the test prefix.
std::wstring settingsFolderPath();
std::wstring settingsFilePath();
// Removes the settings folder and the startup shortcut: a first run again.
void removeSettings();
std::string readFileBytes(const std::wstring& path);
// Writes the file as an editor that saved it a few seconds ago: its last
// write lies before the time a save waits for a file to settle, so that a
// command right after it saves at once. (The wait itself has its own tests.)
bool writeFileBytes(const std::wstring& path, const std::string& bytes);

// Posts a command as the tray menu would send it (never blocks on the program).
bool postCommand(HWND tovalin, WORD commandId);

// --- The tray icon's callback, as the shell sends it ----------------------------

// The version 4 form: the event in the low word of lParam, the icon id in the
// high word, the anchor point in wParam.
bool postTrayCallback(HWND tovalin, UINT event, POINT anchor);
// Sent, as the shell sends it; false when the program did not answer in time.
bool sendTrayCallback(HWND tovalin, UINT event, POINT anchor, Milliseconds timeout);
// A right click on the icon: the pointer placed at the point, then the button
// down, the button up and the context menu request there, as the shell sends them.
bool postTrayRightClick(HWND tovalin, POINT at);

// A started tovalin.exe with its main window. Ended on destruction through
// its Exit command, so that its tray icon goes too; killed if that fails.
struct Tovalin {
    Process process;
    HWND window = nullptr;

    Tovalin() = default;
    Tovalin(Tovalin&&) = default;
    Tovalin& operator=(Tovalin&&) = default;
    ~Tovalin() { stop(); }
    void stop();
};
// Starts tovalin.exe after ending leftovers; the window is null when it did not appear.
Tovalin startTovalin(const std::wstring& arguments = L"",
                     const wchar_t* extraEnvironment = nullptr);

// --- Windows of other processes ------------------------------------------------

struct WindowState {
    RECT rect{};  // what the user sees: DWM's extended frame bounds where it gives them
    RECT outer{}; // GetWindowRect: on Windows 10 and 11 larger by invisible borders
    bool exists = false;
    bool visible = false;
    bool topmost = false;
    bool minimized = false;
    bool maximized = false;
};
WindowState windowState(HWND window);
std::wstring windowTitle(HWND window);
// Top-level windows from the top of the Z order down.
std::vector<HWND> topLevelZOrder();
// True when a is above b in the Z order (both top-level).
bool isAbove(HWND a, HWND b);
// Waits until the windows stand in this order, the first highest (not
// necessarily adjacent). Wine finishes moving another program's window a
// moment after SetWindowPos has returned, and a walk of the Z order meanwhile
// can miss the window that moves; a single look right after a pass can lie.
bool waitForStacking(const std::vector<HWND>& topFirst, Milliseconds timeout = Milliseconds(5000));
// Each window's position in the Z order (-1: not found), for failure messages.
std::string stackingText(const std::vector<HWND>& windows);
std::vector<HWND> topLevelWindowsOfProcess(DWORD processId);
// A visible tooltip window of this process (the menu's tooltip beside an item).
bool tooltipOfProcessShown(DWORD processId);
// A visible tooltip window of any other process: the tray balloon, which the
// shell (Wine's explorer) draws for the program.
bool shellBalloonShown(DWORD programProcessId);
// Under Wine, the text of the balloon the shell shows now; nothing when none
// is shown or it cannot be read.
std::optional<std::wstring> shellBalloonText(DWORD programProcessId);

// A window's layered style and attributes, read back from any process.
struct LayeredState {
    bool layered = false;
    bool attributes = false; // GetLayeredWindowAttributes answered
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};
LayeredState layeredState(HWND window);
std::string layeredText(const LayeredState& state);
// Layered at that alpha (LWA_ALPHA set), whatever else it has.
bool shownAtAlpha(HWND window, BYTE alpha);
// Neither layered nor with attributes: as a window no one made layered.
bool notLayered(HWND window);
// As a program makes its own window layered.
bool layerItself(HWND window, COLORREF key, BYTE alpha, DWORD flags);

// Why Windows holds balloons back now (Do not disturb or Focus assist, the
// quiet time after a first sign-in, a full-screen program); nothing when it
// shows them, and always nothing under Wine.
std::optional<std::string> balloonsHeldBack();

// The balloons a running tovalin.exe shows from now on. Under Wine: the
// shell's balloon window (Wine never sends NIN_BALLOONSHOW). On Windows, which
// shows them as toasts: the NIN_BALLOONSHOW callbacks its window gets,
// counted by a probe library hooked into its UI thread.
struct BalloonWatch {
    DWORD processId = 0;
    HWND window = nullptr;
    unique_hmodule probe;
    unique_hhook sent, posted;
    INT_PTR before = 0;
};
[[nodiscard]] BalloonWatch watchBalloons(const Tovalin& tovalin);
[[nodiscard]] bool balloonShown(const BalloonWatch& watch);

// Whether the Windows taskbar shows a button for the window: visible, and
// either WS_EX_APPWINDOW or neither owned nor WS_EX_TOOLWINDOW.
bool takesTaskbarButtonOnWindows(HWND window);
// The windows Wine's taskbar shows a button for (each button's id is its
// window's handle); empty outside Wine.
std::vector<HWND> wineTaskbarButtonWindows();

// One window for the testwin program; see testwin.cpp for the meaning.
struct WindowSpec {
    std::wstring title;
    int x = 100, y = 100, width = 400, height = 300;
    std::wstring options; // extra testwin options, e.g. L"--hidden --topmost"
};

// Windows opened by a testwin process, in the order asked for.
struct TestWindows {
    Process process;
    std::vector<HWND> windows;
    [[nodiscard]] HWND operator[](size_t i) const { return windows.at(i); }
};
// The same program under another executable name (a copy made by the build).
inline constexpr const wchar_t* kOtherTestProgram = L"othertestwin.exe";
TestWindows openTestWindows(const std::vector<WindowSpec>& specs,
                            const wchar_t* program = L"testwin.exe");

// --- Input -------------------------------------------------------------------

// Windows gives the foreground only to a process that has had the user's
// input (the foreground lock); Wine has no such lock, and these do nothing
// there. This makes the test process the foreground one with real input: a
// click on a small window of its own, the pointer put back afterwards.
void takeForegroundByInput();
// Then lets that process take the foreground, as the shell does for the
// program of a tray icon it sends a callback.
void allowForegroundFor(DWORD processId);
// A window of another program in front, as a click on it would put it.
bool bringToFront(HWND window);

// Key presses through SendInput; they reach the foreground window, each one
// handled before the next is sent.
void pressKeys(std::initializer_list<WORD> virtualKeys);
// A chord as the keyboard sends it: the keys down in order, then the last
// key `repeats` more times as auto-repeat sends it while the chord is held,
// `every` apart (0: at once), then all up in reverse.
void pressChord(std::initializer_list<WORD> keys, int repeats = 0,
                Milliseconds every = Milliseconds(0));
// `times` presses of a chord as quick fingers make them: each one's keys
// down for `down`, then up for `up` before the next.
void pressChordRapidly(std::initializer_list<WORD> keys, int times, Milliseconds down,
                       Milliseconds up);
// Whether another program could take the chord now, that is whether Tovalin
// does not hold it.
[[nodiscard]] bool chordFree(UINT modifiers, UINT key);
// Pointer input through SendInput at screen coordinates, each event handled
// before the next.
void mouseMoveTo(int x, int y);
void mouseDown(int x, int y);
void mouseUp(int x, int y);

// SetCursorPos, returning once every process reads the new position. Under
// Wine a program can read a position set earlier (even by an earlier test)
// for a while: pointer motion another program has not yet taken from the X
// server is applied late.
[[nodiscard]] bool placeCursor(int x, int y);
// The cursor position once pending pointer motion has been applied.
[[nodiscard]] POINT settledCursor();

// Runs `run` (a picker's modal loop) on this thread while `drive` sends input
// from another thread once a window of overlayClass is in the foreground. A
// picker the input leaves open fails the test and is closed with Esc.
void withOverlayInput(const wchar_t* overlayClass, const std::function<void()>& run,
                      const std::function<void()>& drive);

// A point of the bare desktop on any screen from 1024 x 768 up: in the
// primary work area, right of where the tests open their windows (x < 800).
[[nodiscard]] POINT bareDesktopPoint();

// An open popup menu (class #32768) of any process, or null.
HWND findOpenMenu();

// --- Screen ----------------------------------------------------------------------

// A top-down 32-bit bitmap (0x00RRGGBB pixels, row by row) selected into a
// memory DC; `dc` is empty when it could not be made.
struct Canvas32 {
    unique_hdc dc;
    unique_hbitmap bitmap;
    unique_select_object selection;
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};
Canvas32 makeCanvas32(int width, int height);
// The screen's pixels in area (virtual-screen coordinates); empty on failure.
std::vector<uint32_t> screenPixels(const RECT& area);

// Writes the whole virtual desktop as a PNG into the build folder's
// screenshots/ folder; returns the path written, empty on failure.
std::wstring saveScreenshot(const std::wstring& name);

} // namespace tovalin::test
