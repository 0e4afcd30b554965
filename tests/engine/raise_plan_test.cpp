// Which pinned windows a pass moves in the Z order, and where to.
#include "engine/raise_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tovalin {
namespace {

// The handles in this test are plain numbers and no window is created for them. Only their
// identity counts, so each constant needs its own nonzero value.
HWND fake(uintptr_t value) {
    return reinterpret_cast<HWND>(value);
}

// Pinned windows 0, 1, 2 by rank; other programs' windows by what they are.
const HWND P0 = fake(0x100), P1 = fake(0x110), P2 = fake(0x120), P3 = fake(0x130);
const HWND menu = fake(0x200), tooltip = fake(0x210), player = fake(0x220), editor = fake(0x230);

// Rank 0 is the highest pin. Passing false for topmost describes a pin whose window lacks that
// state: newly pinned, or stripped of it.
StackEntry pinned(HWND window, int rank, bool topmost = true) {
    return {window, topmost, rank};
}
// Rank -1 marks a window that is not pinned, whether it is topmost or not.
StackEntry topmostOther(HWND window) {
    return {window, true, -1};
}
StackEntry normalOther(HWND window) {
    return {window, false, -1};
}

// Failure text for a plan. Handles print in decimal, so moving P1 (0x110) below P0 (0x100) reads
// "272 after 256; ". HWND_TOPMOST is a special value, not a window, and is printed by name.
std::string planText(const std::vector<Placement>& plan) {
    std::string text;
    for (const Placement& p : plan) {
        text += std::to_string(reinterpret_cast<uintptr_t>(p.window)) + " after " +
                (p.insertAfter == HWND_TOPMOST
                     ? std::string("TOPMOST")
                     : std::to_string(reinterpret_cast<uintptr_t>(p.insertAfter))) +
                "; ";
    }
    return text;
}

TEST(RaisePlan, OtherProgramsTopmostWindowsStayAboveAndOnlyWrongPlacesMove) {
    struct Case {
        const char* what;
        std::vector<StackEntry> topFirst;
        // May exceed the pins present in the stack: the case of a pin gone from the Z order passes
        // 3 with only P0 and P2 listed, and still expects no move.
        size_t pinnedCount;
        // Each placement names a window and the one it goes right below; an empty plan means every
        // window stays put.
        std::vector<Placement> expected;
    };
    // The expected plans are minimal. With P1, P2, P3, P0 from the top, moving P0 alone restores
    // the order, where moving the others below it would take three steps. With menu, P1, editor
    // and a P0 not yet topmost, placing P0 after the menu gives menu, P0, P1, editor.
    const Case cases[] = {
        {"in order at the top", {pinned(P0, 0), pinned(P1, 1), normalOther(editor)}, 2, {}},
        {"another program's menu above them",
         {topmostOther(menu), pinned(P0, 0), pinned(P1, 1)},
         2,
         {}},
        {"a drop-down between them", {pinned(P0, 0), topmostOther(menu), pinned(P1, 1)}, 2, {}},
        {"a tooltip and a window topmost on its own below them",
         {pinned(P0, 0), pinned(P1, 1), topmostOther(tooltip), topmostOther(player)},
         2,
         {}},
        {"the lower one activated: it goes right below the other",
         {pinned(P1, 1), pinned(P0, 0)},
         2,
         {{P1, P0}}},
        {"the lower one activated, then a menu opened over it",
         {topmostOther(menu), pinned(P1, 1), pinned(P0, 0)},
         2,
         {{P1, P0}}},
        {"the highest one lowest: it alone moves, to the top where nothing is there",
         {pinned(P1, 1), pinned(P2, 2), pinned(P3, 3), pinned(P0, 0)},
         4,
         {{P0, HWND_TOPMOST}}},
        {"a new pin not topmost yet: below the menu over the others",
         {topmostOther(menu), pinned(P1, 1), normalOther(editor), pinned(P0, 0, false)},
         2,
         {{P0, menu}}},
        {"a new pin alone: below the windows topmost on their own",
         {topmostOther(player), topmostOther(tooltip), normalOther(editor), pinned(P0, 0, false)},
         1,
         {{P0, tooltip}}},
        {"a new pin with nothing topmost: at the top",
         {normalOther(editor), pinned(P0, 0, false)},
         1,
         {{P0, HWND_TOPMOST}}},
        {"the middle one lost its topmost: back right below the first",
         {pinned(P0, 0), pinned(P2, 2), normalOther(editor), pinned(P1, 1, false)},
         3,
         {{P1, P0}}},
        {"a window not topmost above a pinned one",
         {normalOther(editor), pinned(P0, 0)},
         1,
         {{P0, HWND_TOPMOST}}},
        {"a pinned window gone from the Z order", {pinned(P0, 0), pinned(P2, 2)}, 3, {}},
        {"nothing pinned", {topmostOther(menu), normalOther(editor)}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plan is compared element by element, so the order of the moves would count as well
        // as their content.
        const std::vector<Placement> plan = planRaises(c.topFirst, c.pinnedCount);
        EXPECT_EQ(plan, c.expected) << planText(plan);
    }
}

} // namespace
} // namespace tovalin
