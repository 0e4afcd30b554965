#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace tovalin {

// What the system answers about a process; tests inject their own.
struct ProcessProbe {
    // The process's creation time; nothing when it cannot be opened.
    std::function<std::optional<uint64_t>(DWORD processId)> startTime;
    // The full path of its executable; empty when it cannot be read.
    std::function<std::wstring(DWORD processId)> imagePath;
};

// Executable names by process, so each process's name is read once. A process
// id is kept together with the process's start time: a reused id is another
// process.
struct ProcessNameCache {
    struct Entry {
        uint64_t startTime = 0; // 0: the process could not be opened
        std::wstring name;      // empty: the process has no name we can read
        uint64_t checkedRound = 0;
    };
    std::unordered_map<DWORD, Entry> entries;
    // Whether a window is a store app's frame: its class never changes, so it
    // is read once per window.
    struct WindowEntry {
        bool storeAppFrame = false;
        uint64_t seenRound = 0;
    };
    std::unordered_map<HWND, WindowEntry> windows;
    uint64_t round = 1; // entries start unchecked (round 0)
};

// The process whose executable is a window's program. A store app's frame
// (of ApplicationFrameHost.exe) is the app's: the process of its core window
// child (0: none, while the app is suspended). A frame without one names no
// program, so no @exe rule matches it and Shift+click never stands for the
// host, which would be every store app. 0: no program.
[[nodiscard]] DWORD programProcess(bool storeAppFrame, DWORD windowProcess, DWORD coreChildProcess);

// Within one round (a pass, a menu opening, a drag step) a process checked
// once is not opened again; a new round checks each start time afresh and
// forgets processes that were not seen in the last one.
void startRound(ProcessNameCache& cache);
// The executable file name of the process; empty when it cannot be opened.
[[nodiscard]] std::wstring processName(ProcessNameCache& cache, DWORD processId,
                                       const ProcessProbe& probe);

// QueryFullProcessImageNameW and GetProcessTimes on a handle opened with
// PROCESS_QUERY_LIMITED_INFORMATION.
[[nodiscard]] const ProcessProbe& systemProcessProbe();
// The executable name of the window's program (above); empty when it has none
// or it cannot be read.
[[nodiscard]] std::wstring windowProgramName(ProcessNameCache& cache, HWND window);

} // namespace tovalin
