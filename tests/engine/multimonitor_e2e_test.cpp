// A second monitor left of the primary: negative screen coordinates. The
// Wine virtual desktop is always one monitor at (0, 0), so the test command
// runs these on a two-screen X server of their own (Xorg's dummy driver, see
// wine_session_start_two_monitors); where the virtual screen starts at (0, 0)
// they skip.
#include "base/virtual_screen.h"
#include "engine/drag_tracker.h"
#include "rules/settings_store.h"
#include "tests/engine/engine_fixture.h"

namespace tovalin::test {
namespace {

class MultiMonitor : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (GetSystemMetrics(SM_XVIRTUALSCREEN) >= 0) {
            GTEST_SKIP() << "the virtual screen starts at (" << GetSystemMetrics(SM_XVIRTUALSCREEN)
                         << ", " << GetSystemMetrics(SM_YVIRTUALSCREEN)
                         << "): no negative coordinates to test";
        }
    }
};

TEST_F(MultiMonitor, RegionAndInitialPositionOnTheLeftMonitor) {
    writeConfig(titleUtf8("left") + "\t@notop\t0\t0\t-1000\t100\t-200\t600\t@init\t-900\t150\n");
    open({{title(L"left"), 100, 100, 300, 200}});
    applyAll(engine);
    EXPECT_EQ(rect(0).left, -900) << rectText(rect(0));
    EXPECT_EQ(rect(0).top, 150);
    SetWindowPos(windows[0], nullptr, -1200, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    applyAll(engine);
    EXPECT_EQ(rect(0).left, -1000) << "clamped back into the region: " << rectText(rect(0));
    EXPECT_EQ(rect(0).top, 100);
}

// Left of the left monitor too: the window goes to the nearest one, the left.
TEST_F(MultiMonitor, APositionLeftOfEveryMonitorGoesToTheNearest) {
    writeConfig(titleUtf8("far") + "\t@notop\t@init\t-5000\t150\n");
    open({{title(L"far"), 100, 100, 300, 200}});
    applyAll(engine);
    EXPECT_EQ(rect(0).left, GetSystemMetrics(SM_XVIRTUALSCREEN)) << rectText(rect(0));
    EXPECT_EQ(rect(0).top, 150);
}

TEST_F(MultiMonitor, MaxStandsForTheWholeVirtualScreen) {
    const VirtualScreen screen = readVirtualScreen();
    EXPECT_LT(screen.left, 0);
    EXPECT_EQ(parseNumberField(L"MAX", NumberRole::RegionLeft, screen), screen.left);
    EXPECT_EQ(parseNumberField(L"MAX", NumberRole::RegionRight, screen),
              screen.left + screen.width);
    writeConfig(titleUtf8("max") + "\t@notop\t0\t0\tMAX\tMAX\tMAX\tMAX\n");
    reloadRuleSet(engine);
    ASSERT_EQ(engine.ruleSet.rules.size(), 1u);
    EXPECT_EQ(engine.ruleSet.rules[0].moveRegion.left, screen.left);
}

TEST_F(MultiMonitor, TheCursorCanBeClippedLeftOfThePrimary) {
    const RECT clip{-900, 100, -500, 400};
    ASSERT_TRUE(applyClip(clip));
    RECT now{};
    GetClipCursor(&now);
    ClipCursor(nullptr);
    EXPECT_EQ(now, clip);
}

} // namespace
} // namespace tovalin::test
