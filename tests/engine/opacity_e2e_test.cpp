// Opacity rules against real windows of another process. Wine keeps and
// reads back the layered attributes across processes but draws nothing
// translucent without a compositor, so the tests read the attributes back.
#include "engine/window_marks.h"
#include "engine/opacity.h"
#include "engine/responsive.h"
#include "engine/rule_edits.h"
#include "tests/engine/engine_fixture.h"

namespace tovalin::test {
namespace {

class Opacity : public EngineTest {
protected:
    void TearDown() override {
        releaseAllOpacity(engine);
        EngineTest::TearDown();
    }
    bool shownAt(size_t i, BYTE alpha) { return shownAtAlpha(windows[i], alpha); }
    bool untouched(size_t i) { return notLayered(windows[i]); }
};

TEST_F(Opacity, ARuleSetsTheAlphaOnceAndItsEndTakesTheStyleAway) {
    writeConfig(titleUtf8("see") + "\t@notop\t@opacity\t60\n");
    open({{title(L"see through"), 100, 100, 300, 200}, {title(L"other"), 150, 150, 300, 200}});
    applyAll(engine);
    EXPECT_TRUE(shownAt(0, 153)) << layeredText(layeredState(windows[0]));
    EXPECT_FALSE(topmost(0)) << "@notop: opacity without being on top";
    EXPECT_TRUE(untouched(1)) << "no rule: " << layeredText(layeredState(windows[1]));
    // Passes set the alpha; they never multiply it.
    applyAll(engine);
    applyAll(engine);
    EXPECT_TRUE(shownAt(0, 153)) << layeredText(layeredState(windows[0]));

    writeConfig(titleUtf8("see") + "\t@notop\t@opacity\t20\n"); // the rule changed
    applyAll(engine);
    EXPECT_TRUE(shownAt(0, 51)) << layeredText(layeredState(windows[0]));

    writeConfig(titleUtf8("see") + "\t@notop\t400\t300\n"); // the column went
    applyAll(engine);
    EXPECT_TRUE(untouched(0)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(engine.opacityWindows.empty());
    EXPECT_FALSE(readMarks(windows[0]).any()) << "no mark stays on a window given back";
}

// An alpha the window's program sets itself while the rule holds it is its
// own from then on: the rule shows its value over it again, and what is given
// back is the program's alpha, with the style the program uses.
TEST_F(Opacity, AnAlphaItsProgramSetsWhileHeldIsWhatIsGivenBack) {
    struct Case {
        const char* what;
        bool layeredItself; // at 200 before the rule came
        BYTE programSets;
    };
    const Case cases[] = {{"layered here, then 201 by its program", false, 201},
                          {"its own 200, then 230 by its program", true, 230},
                          {"layered here, then opaque by its program", false, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeConfig(titleUtf8("held") + "\t@notop\t@opacity\t60\n");
        open({{title(L"held"), 100, 100, 300, 200}});
        if (c.layeredItself) {
            ASSERT_TRUE(layerItself(windows[0], 0, 200, LWA_ALPHA));
        }
        applyAll(engine);
        ASSERT_TRUE(shownAt(0, 153)) << layeredText(layeredState(windows[0]));
        ASSERT_TRUE(SetLayeredWindowAttributes(windows[0], 0, c.programSets, LWA_ALPHA));
        applyAll(engine);
        EXPECT_TRUE(shownAt(0, 153)) << "the rule again: " << layeredText(layeredState(windows[0]));
        applyAll(engine);
        EXPECT_TRUE(shownAt(0, 153)) << layeredText(layeredState(windows[0]));
        writeConfig("");
        applyAll(engine);
        EXPECT_TRUE(shownAt(0, c.programSets)) << layeredText(layeredState(windows[0]));
        EXPECT_TRUE(engine.opacityWindows.empty());
        EXPECT_FALSE(readMarks(windows[0]).any()) << "no mark stays on a window given back";
        windows.process.terminate();
    }
}

// Every way a rule stops applying gives back exactly what the window had:
// its own attributes, colour key included, or no style at all.
TEST_F(Opacity, WindowsGetBackWhatTheyHadWhenTheRuleStopsApplying) {
    writeConfig(titleUtf8("keep") + "\t@notop\t@opacity\t40\n");
    open({{title(L"keep plain"), 100, 100, 300, 200},
          {title(L"keep own alpha"), 150, 150, 300, 200},
          {title(L"keep key"), 200, 200, 300, 200},
          {title(L"keep hidden"), 250, 250, 300, 200}});
    ASSERT_TRUE(layerItself(windows[1], RGB(1, 2, 3), 200, LWA_ALPHA | LWA_COLORKEY));
    ASSERT_TRUE(layerItself(windows[2], RGB(4, 5, 6), 0, LWA_COLORKEY));
    const LayeredState ownAlpha = layeredState(windows[1]);
    const LayeredState keyOnly = layeredState(windows[2]);
    applyAll(engine);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(shownAt(i, 102)) << i << ": " << layeredText(layeredState(windows[i]));
    }
    EXPECT_EQ(layeredState(windows[1]).key, RGB(1, 2, 3)) << "the colour key stays";
    EXPECT_TRUE(layeredState(windows[2]).flags & LWA_COLORKEY);

    SetWindowTextW(windows[0], title(L"retitled").c_str());
    ShowWindow(windows[3], SW_HIDE);
    applyAll(engine);
    EXPECT_TRUE(untouched(0)) << "retitled: " << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(untouched(3)) << "hidden: " << layeredText(layeredState(windows[3]));
    EXPECT_TRUE(shownAt(1, 102)) << layeredText(layeredState(windows[1]));

    writeConfig("");
    applyAll(engine);
    const LayeredState back1 = layeredState(windows[1]);
    const LayeredState back2 = layeredState(windows[2]);
    EXPECT_TRUE(back1.layered && back1.attributes && back1.alpha == ownAlpha.alpha &&
                back1.flags == ownAlpha.flags && back1.key == ownAlpha.key)
        << layeredText(back1);
    EXPECT_TRUE(back2.layered && back2.attributes && back2.flags == keyOnly.flags &&
                back2.key == keyOnly.key)
        << layeredText(back2);
    EXPECT_TRUE(engine.opacityWindows.empty());
}

TEST_F(Opacity, FeaturesOffAndTheReleaseAtExitRestoreEveryWindow) {
    const std::string rules = titleUtf8("w") + "\t@opacity\t50\n";
    writeConfig(rules);
    open({{title(L"w one"), 100, 100, 300, 200}, {title(L"w two"), 150, 150, 300, 200}});
    ASSERT_TRUE(layerItself(windows[1], 0, 230, LWA_ALPHA));
    applyAll(engine);
    ASSERT_TRUE(shownAt(0, 128) && shownAt(1, 128)) << layeredText(layeredState(windows[1]));

    writeConfig("@enabled=0\n" + rules);
    applyAll(engine);
    EXPECT_TRUE(untouched(0)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(shownAt(1, 230)) << layeredText(layeredState(windows[1]));

    writeConfig(rules);
    applyAll(engine);
    ASSERT_TRUE(shownAt(0, 128) && shownAt(1, 128));
    releaseAllOpacity(engine); // what Exit does
    EXPECT_TRUE(untouched(0)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(shownAt(1, 230)) << layeredText(layeredState(windows[1]));
}

// A window that draws its own per-pixel alpha (UpdateLayeredWindow) has no
// attributes to remember or set: it is left alone.
TEST_F(Opacity, AWindowWithPerPixelAlphaIsLeftAlone) {
    writeConfig(titleUtf8("pixels") + "\t@notop\t@opacity\t30\n");
    open({{title(L"pixels"), 100, 100, 200, 100, L"--pixel-alpha"}});
    const LayeredState before = layeredState(windows[0]);
    ASSERT_TRUE(before.layered);
    if (before.attributes) {
        GTEST_SKIP() << "GetLayeredWindowAttributes answers for an UpdateLayeredWindow window here";
    }
    applyAll(engine);
    const LayeredState after = layeredState(windows[0]);
    EXPECT_TRUE(after.layered && !after.attributes) << layeredText(after);
    EXPECT_TRUE(engine.opacityWindows.empty());
}

TEST_F(Opacity, AWindowClosedWhileHeldIsForgotten) {
    writeConfig(titleUtf8("gone") + "\t@notop\t@opacity\t70\n");
    open({{title(L"gone"), 100, 100, 300, 200}});
    applyAll(engine);
    ASSERT_EQ(engine.opacityWindows.size(), 1u);
    windows.process.terminate();
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(windows[0]); }, Milliseconds(5000)));
    applyAll(engine);
    EXPECT_TRUE(engine.opacityWindows.empty());
}

// Taking the style away waits for the window's program. A frozen one is not
// waited on: its window is made opaque at once and stays held, so that a
// later pass takes the style away once the program answers.
TEST_F(Opacity, AFrozenProgramsWindowIsMadeOpaqueWithoutWaiting) {
    writeConfig(titleUtf8("frozen") + "\t@notop\t@opacity\t50\n");
    open({{title(L"frozen"), 100, 100, 300, 200, L"--hang-after 1000"}});
    applyAll(engine);
    ASSERT_TRUE(shownAt(0, 128)) << layeredText(layeredState(windows[0]));
    ASSERT_TRUE(waitUntil([&] { return !windowAnswers(windows[0]); }, Milliseconds(5000)));
    writeConfig("");
    applyAll(engine);
    EXPECT_TRUE(shownAt(0, 255)) << layeredText(layeredState(windows[0]));
    EXPECT_EQ(engine.opacityWindows.count(windows[0]), 1u) << "the style goes at a later try";
}

// A step or a choice goes on the window's own rule. Where a broader rule
// gives the opacity, the own rule starts from that value, and 100 percent is
// written as such, since taking the column away would leave the broader one.
TEST_F(Opacity, EditsGoOnTheWindowsOwnRuleOverABroaderOne) {
    writeConfig("*\t@notop\t@opacity\t50\t@exe\ttestwin.exe\n");
    open({{title(L"own"), 100, 100, 300, 200}});
    applyAll(engine);
    ASSERT_TRUE(shownAt(0, 128)) << layeredText(layeredState(windows[0]));
    const RuleTarget target = windowTarget(engine, windows[0], title(L"own"));
    const std::string broad = "*\t@notop\t@opacity\t50\t@exe\ttestwin.exe\n";
    const std::string own = titleUtf8("own");

    EXPECT_EQ(stepOpacity(engine, target, 10), EditOutcome::Saved);
    // With the program's @exe, or the broader rule would still outrank it.
    EXPECT_EQ(config(), broad + own + "\t@notop\t@exe\ttestwin.exe\t@opacity\t60\n");
    EXPECT_TRUE(shownAt(0, 153)) << layeredText(layeredState(windows[0]));

    EXPECT_EQ(setOpacity(engine, target, 100), EditOutcome::Saved);
    EXPECT_EQ(config(), broad + own + "\t@notop\t@exe\ttestwin.exe\t@opacity\t100\n");
    EXPECT_TRUE(untouched(0)) << "100: the window as it is, "
                              << layeredText(layeredState(windows[0]));
    EXPECT_EQ(stepOpacity(engine, target, 10), EditOutcome::Unchanged) << "already at 100";

    // Without the broader rule, 100 takes the column away and the empty rule with it.
    writeConfig(own + "\t@notop\t@fade\t40\n");
    applyAll(engine);
    EXPECT_EQ(stepOpacity(engine, target, -10), EditOutcome::Saved);
    EXPECT_EQ(config(), own + "\t@notop\t@fade\t30\n") << "a step keeps @fade";
    EXPECT_EQ(setOpacity(engine, target, 100), EditOutcome::Saved);
    EXPECT_EQ(config(), "");
    EXPECT_TRUE(untouched(0)) << layeredText(layeredState(windows[0]));
}

// @fade: opaque while the window is in front or under the cursor, at its
// value otherwise; between passes the windows follow without a pass.
TEST_F(Opacity, FadeWindowsAreOpaqueWhileInFrontOrUnderTheCursor) {
    writeConfig(titleUtf8("fade") + "\t@notop\t@fade\t30\n");
    open({{title(L"fade a"), 100, 100, 300, 200}, {title(L"fade b"), 600, 100, 300, 200}});
    ASSERT_TRUE(placeCursor(1000, 600)); // over neither
    ASSERT_TRUE(bringToFront(windows[0]));
    applyAll(engine);
    EXPECT_TRUE(untouched(0)) << "in front, never faded: " << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(shownAt(1, 77)) << layeredText(layeredState(windows[1]));
    EXPECT_EQ(engine.fadeWindows.size(), 2u);

    ASSERT_TRUE(bringToFront(windows[1]));
    followFadeWindows(engine);
    EXPECT_TRUE(shownAt(0, 77)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(shownAt(1, 255)) << "in front: " << layeredText(layeredState(windows[1]));

    ASSERT_TRUE(placeCursor(250, 200)); // over a
    followFadeWindows(engine);
    EXPECT_TRUE(shownAt(0, 255)) << "under the cursor: " << layeredText(layeredState(windows[0]));

    writeConfig("");
    applyAll(engine);
    EXPECT_TRUE(untouched(0) && untouched(1)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(engine.fadeWindows.empty());
}

} // namespace
} // namespace tovalin::test
