// The pass leaves alone the windows of programs it may not change, with the
// answer injected: Wine has no privilege isolation between processes, so no
// window there is really shielded.
#include "engine/topmost_release.h"
#include "tests/engine/engine_fixture.h"

namespace tovalin::test {
namespace {

HWND gShielded = nullptr;
int gAsked = 0;

bool fakeShieldTest(HWND window) {
    ++gAsked;
    return window == gShielded;
}

class Shielded : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gShielded = nullptr;
        gAsked = 0;
        engine.shieldTest = fakeShieldTest;
    }
};

TEST_F(Shielded, ThePassSkipsThemAndAsksOncePerWindow) {
    writeConfig(titleUtf8("guarded") + "\t400\t300\t@init\t50\t60\n" + titleUtf8("plain") +
                "\t400\t300\t@init\t70\t80\n");
    open({{title(L"guarded"), 200, 200, 250, 150}, {title(L"plain"), 300, 300, 250, 150}});
    gShielded = windows[0];
    for (int pass = 0; pass < 3; ++pass) {
        applyAll(engine);
    }
    EXPECT_EQ(rectText(rect(0)), "200,200,450,350") << "the shielded window was changed";
    EXPECT_FALSE(topmost(0));
    EXPECT_FALSE(engine.topmostWindows.count(windows[0]));
    EXPECT_FALSE(engine.placedWindows.count(windows[0]));
    EXPECT_TRUE(isShieldedForEngine(engine, windows[0]));

    EXPECT_EQ(rectText(rect(1)), "70,80,470,380") << "the other window is placed and sized";
    EXPECT_TRUE(topmost(1));
    EXPECT_EQ(gAsked, 2) << "asked again on later passes: reading a token is costly";

    // A closed window is forgotten, so a handle that comes back is asked again.
    windows.process.terminate();
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(gShielded); }, Milliseconds(5000)));
    applyAll(engine);
    EXPECT_TRUE(engine.shieldedWindows.empty());
}

} // namespace
} // namespace tovalin::test
