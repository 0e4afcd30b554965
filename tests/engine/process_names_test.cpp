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

} // namespace
} // namespace tovalin
