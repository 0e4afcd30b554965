// The tracker's timer thread against the UI thread: thousands of drags
// started and stopped while ticks arrive and the rules are replaced.
#include "base/virtual_screen.h"
#include "engine/drag_tracker.h"
#include "rules/settings_format.h"
#include "tests/engine/engine_fixture.h"

#include <random>

namespace tovalin::test {
namespace {

DragTracker* gStressTracker = nullptr;

LRESULT CALLBACK stressWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAGTICK && gStressTracker) {
        onDragTick(*gStressTracker);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool cursorFree() {
    RECT clip{};
    GetClipCursor(&clip);
    const RECT all = screenBounds(readVirtualScreen());
    return clip.left == all.left && clip.top == all.top && clip.right == all.right &&
           clip.bottom == all.bottom;
}

void pumpFor(DWORD milliseconds) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    MSG message;
    do {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    } while (GetTickCount64() < until);
}

class DragStress : public EngineTest {};

TEST_F(DragStress, StartStopWhileTicksRunAndRulesChange) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = stressWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"DragStressSink";
    RegisterClassW(&windowClass);
    HWND sink = CreateWindowExW(0, L"DragStressSink", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(sink);

    const std::string on = titleUtf8("w") + "\t@notop\t0\t0\t100\t100\t900\t700\n";
    writeConfig(on);
    reloadRuleSet(engine);
    open({{title(L"w"), 200, 200, 300, 200}});
    const RECT r = rect(0);
    ASSERT_TRUE(SetCursorPos((r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + 6));

    DragTracker tracker;
    tracker.engine = &engine;
    tracker.messageWindow = sink;
    gStressTracker = &tracker;
    std::mt19937 random(7);
    int tracked = 0;
    // A thousand cycles take about 15 s; on a loaded machine the budget ends
    // the run first, so that it never meets the test's timeout.
    constexpr int kCycles = 1000;
    constexpr int kFewestCycles = 200;
    const ULONGLONG budgetEnd = GetTickCount64() + 45'000;
    int cycles = 0;
    for (int cycle = 0; cycle < kCycles && (cycle < kFewestCycles || GetTickCount64() < budgetEnd);
         ++cycle, ++cycles) {
        onMoveSizeStart(tracker, windows[0]);
        tracked += tracker.timer.get() != nullptr;
        pumpFor(random() % 3);
        // What a pass does: the live rules replaced as a whole, now and then off.
        engine.ruleSet =
            parseRuleSet(cycle % 7 == 3 ? "@enabled=0\n" + on : on, VirtualScreen{0, 0, 1280, 720});
        pumpFor(random() % 2);
        engine.ruleSet = parseRuleSet(on, VirtualScreen{0, 0, 1280, 720});
        stopTracking(tracker);
        ASSERT_TRUE(cursorFree()) << "cycle " << cycle;
        pumpFor(random() % 3); // ticks posted before the stop must not clip
        ASSERT_TRUE(cursorFree()) << "a tick set a clip after the stop, cycle " << cycle;
    }
    EXPECT_GT(tracked, cycles / 2) << "the drags were not tracked at all";
    EXPECT_EQ(tracker.mode, DragMode::Idle);
    EXPECT_EQ(tracker.timer.get(), nullptr);
    gStressTracker = nullptr;
    DestroyWindow(sink);
    EXPECT_TRUE(cursorFree());
}

} // namespace
} // namespace tovalin::test
