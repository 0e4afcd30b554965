// The decisions of the opacity module, as plain values.
#include "engine/opacity.h"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

TEST(Opacity, PercentAndAlphaRoundTripAtEveryPercent) {
    EXPECT_EQ(alphaForPercent(20), 51);
    EXPECT_EQ(alphaForPercent(60), 153);
    EXPECT_EQ(alphaForPercent(100), 255);
    for (int percent = 0; percent <= 100; ++percent) {
        EXPECT_EQ(percentForAlpha(alphaForPercent(percent)), percent) << percent;
    }
}

TEST(Opacity, GoalByRuleAndWhetherTheWindowIsReached) {
    struct Case {
        Rule rule;
        bool reached;
        OpacityGoal::Kind kind;
        BYTE alpha;
    };
    const Case cases[] = {
        {Rule{.pattern = L"x"}, false, OpacityGoal::LetGo, 255},
        {Rule{.pattern = L"x", .opacity = 60}, false, OpacityGoal::Alpha, 153},
        {Rule{.pattern = L"x", .opacity = 60}, true, OpacityGoal::Alpha, 153}, // always
        {Rule{.pattern = L"x", .opacity = 20, .fade = true}, false, OpacityGoal::Alpha, 51},
        {Rule{.pattern = L"x", .opacity = 20, .fade = true}, true, OpacityGoal::Own, 255},
        // 100 is the window as it is: nothing to hold
        {Rule{.pattern = L"x", .opacity = 100}, false, OpacityGoal::LetGo, 255},
        {Rule{.pattern = L"x", .opacity = 100, .fade = true}, false, OpacityGoal::LetGo, 255},
    };
    for (const Case& c : cases) {
        const OpacityGoal goal = opacityGoal(&c.rule, c.reached);
        EXPECT_EQ(goal.kind, c.kind) << c.rule.opacity << " fade " << c.rule.fade;
        if (goal.kind == OpacityGoal::Alpha) {
            EXPECT_EQ(goal.alpha, c.alpha) << c.rule.opacity;
        }
    }
    EXPECT_EQ(opacityGoal(nullptr, false).kind, OpacityGoal::LetGo);
}

// The opaque state of a @fade window is the window's own look: fully opaque
// where the style was added here, its own alpha where it had one, and opaque
// where it had only a colour key.
TEST(Opacity, HeldWindowsShowTheGoalOrTheirOwnAlpha) {
    const OpacityGoal own{OpacityGoal::Own, 255};
    const OpacityGoal half{OpacityGoal::Alpha, 128};
    const OpacityHold added{.addedLayered = true};
    const OpacityHold ownAlpha{.colorKey = RGB(1, 2, 3), .alpha = 200, .flags = LWA_ALPHA};
    const OpacityHold keyOnly{.colorKey = RGB(1, 2, 3), .alpha = 9, .flags = LWA_COLORKEY};
    EXPECT_EQ(heldAlpha(added, own), 255);
    EXPECT_EQ(heldAlpha(ownAlpha, own), 200);
    EXPECT_EQ(heldAlpha(keyOnly, own), 255);
    for (const OpacityHold& hold : {added, ownAlpha, keyOnly}) {
        EXPECT_EQ(heldAlpha(hold, half), 128) << "set, never multiplied";
    }
}

} // namespace
} // namespace tovalin
