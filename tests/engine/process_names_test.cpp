#include "engine/process_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tovalin {
namespace {

// A process table the cache sees through an injected probe, counting calls.
struct FakeProcesses {
    struct Process {
        uint64_t startTime = 0; // 0: cannot be opened
        std::wstring path;
    };
    std::map<DWORD, Process> table;
    int opens = 0;
    int pathReads = 0;

    ProcessProbe probe() {
        return ProcessProbe{[this](DWORD id) -> std::optional<uint64_t> {
                                ++opens;
                                const auto it = table.find(id);
                                if (it == table.end() || it->second.startTime == 0) {
                                    return std::nullopt;
                                }
                                return it->second.startTime;
                            },
                            [this](DWORD id) {
                                ++pathReads;
                                const auto it = table.find(id);
                                return it == table.end() ? std::wstring() : it->second.path;
                            }};
    }
};

TEST(ProcessNameCache, ReadsEachProcessNameOnce) {
    FakeProcesses system;
    system.table[10] = {1000, L"C:\\Windows\\System32\\notepad.exe"};
    system.table[11] = {1001, L"C:\\Tools\\calc.exe"};
    const ProcessProbe probe = system.probe();
    ProcessNameCache cache;

    startRound(cache);
    EXPECT_EQ(processName(cache, 10, probe), L"notepad.exe");
    EXPECT_EQ(processName(cache, 10, probe), L"notepad.exe"); // same round: not even opened
    EXPECT_EQ(processName(cache, 11, probe), L"calc.exe");
    EXPECT_EQ(system.opens, 2);
    EXPECT_EQ(system.pathReads, 2);

    // A new round checks the start time again but keeps the name.
    startRound(cache);
    EXPECT_EQ(processName(cache, 10, probe), L"notepad.exe");
    EXPECT_EQ(system.opens, 3);
    EXPECT_EQ(system.pathReads, 2);
}

TEST(ProcessNameCache, AReusedIdIsAnotherProcess) {
    FakeProcesses system;
    system.table[10] = {1000, L"C:\\Windows\\notepad.exe"};
    const ProcessProbe probe = system.probe();
    ProcessNameCache cache;
    startRound(cache);
    EXPECT_EQ(processName(cache, 10, probe), L"notepad.exe");

    system.table[10] = {2000, L"C:\\Games\\game.exe"};
    startRound(cache);
    EXPECT_EQ(processName(cache, 10, probe), L"game.exe");
    EXPECT_EQ(system.pathReads, 2);
}

TEST(ProcessNameCache, AProcessThatCannotBeOpenedHasNoName) {
    FakeProcesses system;
    system.table[20] = {0, L"C:\\Windows\\System32\\secret.exe"};
    const ProcessProbe probe = system.probe();
    ProcessNameCache cache;
    startRound(cache);
    EXPECT_EQ(processName(cache, 20, probe), L"");
    EXPECT_EQ(processName(cache, 20, probe), L""); // not tried again this round
    EXPECT_EQ(system.opens, 1);
    EXPECT_EQ(system.pathReads, 0);
    EXPECT_EQ(processName(cache, 0, probe), L"");  // no process at all
    EXPECT_EQ(processName(cache, 99, probe), L""); // gone
    EXPECT_EQ(system.opens, 2);

    // Once it can be opened, its name is read.
    system.table[20].startTime = 3000;
    startRound(cache);
    EXPECT_EQ(processName(cache, 20, probe), L"secret.exe");
}

TEST(ProcessNameCache, ForgetsProcessesNoLongerSeen) {
    FakeProcesses system;
    for (DWORD id = 1; id <= 100; ++id) {
        system.table[id] = {id, L"p" + std::to_wstring(id) + L".exe"};
    }
    const ProcessProbe probe = system.probe();
    ProcessNameCache cache;
    startRound(cache);
    for (DWORD id = 1; id <= 100; ++id) {
        (void)processName(cache, id, probe);
    }
    startRound(cache);
    EXPECT_EQ(processName(cache, 7, probe), L"p7.exe");
    startRound(cache); // past the limit: only process 7 was seen last round
    EXPECT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(system.pathReads, 100);
}

// A store app's frame belongs to the frame host; the app is the process of
// its core window. Without one (a suspended app) the frame names no program:
// never the host, which every store app shares.
TEST(ProgramProcess, AStoreAppFrameIsTheProgramOfItsCoreWindow) {
    struct Case {
        const char* what;
        bool frame;
        DWORD windowProcess;
        DWORD coreProcess;
        DWORD program;
    } cases[] = {
        {"an ordinary window", false, 10, 0, 10},
        {"an ordinary window, whatever its children", false, 10, 20, 10},
        {"a store app's frame with its core window", true, 10, 20, 20},
        {"a suspended app's frame, no core window", true, 10, 0, 0},
        {"a core window of the host itself", true, 10, 10, 0},
        {"a window that is gone", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programProcess(c.frame, c.windowProcess, c.coreProcess), c.program) << c.what;
    }
}

// On real windows of this process, which here plays the frame host: an
// ordinary window is its own program, a frame with or without a core window
// of the host is none.
TEST(ProgramProcess, RealWindowsByTheirClass) {
    const auto registerClass = [](const wchar_t* name) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = name;
        return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    };
    ASSERT_TRUE(registerClass(L"ApplicationFrameWindow"));
    ASSERT_TRUE(registerClass(L"Windows.UI.Core.CoreWindow"));
    ASSERT_TRUE(registerClass(L"ProgramProcessTestWindow"));
    const HWND frame =
        CreateWindowExW(0, L"ApplicationFrameWindow", L"Calculator", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                        100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND plain =
        CreateWindowExW(0, L"ProgramProcessTestWindow", L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                        100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(frame && plain);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self =
        std::wstring(path).substr(std::wstring(path).find_last_of(L"\\/") + 1);

    ProcessNameCache cache;
    startRound(cache);
    EXPECT_EQ(windowProgramName(cache, plain), self);
    EXPECT_EQ(windowProgramName(cache, frame), L"") << "suspended: no core window";
    const HWND core = CreateWindowExW(0, L"Windows.UI.Core.CoreWindow", L"", WS_CHILD, 0, 0, 10, 10,
                                      frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(core);
    startRound(cache);
    EXPECT_EQ(windowProgramName(cache, frame), L"") << "a core window of the host's own";
    DestroyWindow(frame);
    DestroyWindow(plain);
}

} // namespace
} // namespace tovalin
