/*
 * Checks the arithmetic that confines the cursor while a window is moved or sized, so that the
 * window keeps to its region and size limits. moveClipRect and sizingClipRect each compute a
 * candidate rectangle for the cursor, or none when there is nothing to enforce or no way to do it.
 * advanceClipState then merges successive candidates over a drag, carrying its state from call to
 * call, and normalizeClipRect makes a rectangle at least one pixel in size. It all works on plain
 * values, without touching the real cursor.
 */
#include "engine/clip_geometry.h"
#include "rules/rule.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalin {
namespace {

const RECT kScreen{0, 0, 1280, 720};

// Turning both sides into text lets a missing rectangle be compared with a present one, and a
// failure prints the coordinates.
std::string show(const std::optional<RECT>& r) {
    if (!r) {
        return "none";
    }
    return std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) +
           "," + std::to_string(r->bottom);
}

TEST(MoveClipRect, Table) {
    struct Case {
        RECT region, window;
        POINT grab;
        std::optional<RECT> expected;
    };
    // The grab point is an offset inside the window. In the first row the left edge may run from
    // 100 to 900 - 300 = 600, and adding the grab's 40 gives a cursor range of 140 to 640;
    // vertically 100 to 500 plus 10 gives 110 to 510. An empty window or region yields no clip.
    const Case cases[] = {
        {{100, 100, 900, 700}, {0, 0, 300, 200}, {40, 10}, RECT{140, 110, 640, 510}},
        // 800 x 600 at (100, 100), a 300 x 200 window: its left edge within 100..600
        {{100, 100, 900, 700}, {300, 300, 600, 500}, {0, 0}, RECT{100, 100, 600, 500}},
        // wider than the region: moves only vertically, held at the region's left
        {{100, 100, 500, 700}, {0, 0, 600, 200}, {30, 5}, RECT{130, 105, 130, 505}},
        {{100, 100, 900, 700}, {0, 0, 0, 200}, {0, 0}, std::nullopt},
        {{100, 100, 100, 700}, {0, 0, 10, 10}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RECT> r = moveClipRect(c.region, c.window, c.grab);
        EXPECT_EQ(show(r), show(c.expected));
    }
    // Normalised, the wider-than-region clip is one pixel wide.
    EXPECT_EQ(normalizeClipRect(RECT{130, 105, 130, 505}), (RECT{130, 105, 131, 505}));
}

TEST(SizingClipRect, Table) {
    // The flags run left, right, top, bottom, so this one drags the right and bottom edges.
    const Edges bottomRight{false, true, false, true};
    const Edges right{false, true, false, false};
    const Edges top{false, false, true, false};
    struct Case {
        const char* what;
        RECT window;
        POINT cursor;
        Edges edges;
        // A zero width or height leaves that axis unlimited, as in {500, 0, true}, and a default
        // SizeLimit sets no limit at all.
        SizeLimit minimum, maximum;
        std::optional<RECT> region;
        std::optional<RECT> expected;
    };
    // A limit counts from the edge opposite the dragged one: with the left at 100 and a minimum of
    // 400, the cursor stays at 500 or more; with the bottom at 700 and a maximum height of 300, at
    // 400 or more. Where the window already breaks the limit, the bound gives way to the cursor's
    // position, so that the clip never makes it jump. Sides without a limit take the screen's
    // edge.
    const Case cases[] = {
        {"too narrow: the cursor may move right but not left",
         {0, 0, 500, 400},
         {500, 400},
         bottomRight,
         {600, 300, true},
         {},
         std::nullopt,
         RECT{500, 300, 1280, 720}},
        {"too narrow, the cursor ahead of the window: not pulled back",
         {0, 0, 500, 400},
         {650, 400},
         bottomRight,
         {600, 300, true},
         {},
         std::nullopt,
         RECT{650, 300, 1280, 720}},
        {"bottom-right corner with a 400 x 300 minimum",
         {100, 100, 600, 500},
         {600, 500},
         bottomRight,
         {400, 300, true},
         {},
         std::nullopt,
         RECT{500, 400, 1280, 720}},
        {"already smaller than its minimum: can grow, not shrink",
         {100, 100, 300, 200},
         {300, 200},
         bottomRight,
         {400, 300, true},
         {},
         std::nullopt,
         RECT{300, 200, 1280, 720}},
        {"right edge with a maximum width; vertical stays free",
         {100, 100, 400, 300},
         {400, 200},
         right,
         {},
         {500, 0, true},
         std::nullopt,
         RECT{0, 0, 600, 720}},
        {"top edge with a maximum height",
         {0, 100, 400, 300},
         {200, 100},
         top,
         {},
         {0, 300, true},
         std::nullopt,
         RECT{0, 0, 1280, 720}},
        {"top edge, maximum height from a lower window",
         {0, 500, 400, 700},
         {200, 500},
         top,
         {},
         {0, 300, true},
         std::nullopt,
         RECT{0, 400, 1280, 720}},
        {"region keeps the dragged edges inside",
         {200, 200, 400, 400},
         {400, 400},
         bottomRight,
         {},
         {},
         RECT{100, 100, 700, 600},
         RECT{0, 0, 700, 600}},
        {"an edge already outside the region stays, not further",
         {200, 200, 800, 400},
         {800, 400},
         bottomRight,
         {},
         {},
         RECT{100, 100, 700, 600},
         RECT{0, 0, 800, 600}},
        {"a minimum needing the edge beyond the region: none",
         {100, 100, 300, 300},
         {300, 300},
         right,
         {700, 0, true},
         {},
         RECT{100, 100, 500, 600},
         std::nullopt},
        {"no edge dragged",
         {0, 0, 100, 100},
         {50, 50},
         Edges{},
         {400, 300, true},
         {},
         std::nullopt,
         std::nullopt},
        {"no limits",
         {0, 0, 100, 100},
         {100, 100},
         bottomRight,
         {},
         {},
         std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        // The screen is the outer bound here, which is why free sides come out as 0, 0, 1280 or
        // 720.
        const std::optional<RECT> r =
            sizingClipRect(c.window, c.cursor, c.edges, c.minimum, c.maximum, c.region, kScreen);
        EXPECT_EQ(show(r), show(c.expected)) << c.what;
    }
}

TEST(SizingClipRect, TooWideWindowMovesOnlyInward) {
    // 700 wide, maximum 500, right edge dragged: the cursor may only go left.
    const std::optional<RECT> r =
        sizingClipRect(RECT{0, 0, 700, 300}, POINT{700, 150}, Edges{false, true, false, false},
                       SizeLimit{}, SizeLimit{500, 0, true}, std::nullopt, kScreen);
    // The maximum alone would put the right bound at 0 + 500 = 500, but the cursor is at 700. The
    // bound stays at 700, so the window can shrink towards its limit without a jump.
    EXPECT_EQ(show(r), "0,0,700,720");
}

// The steps build on each other: each call gets the state the previous one returned, so their
// order matters.
TEST(AdvanceClipState, EngagesOnceInsideThenOnlyShrinks) {
    const RECT candidate{100, 100, 500, 500};
    // Outside: the candidate is applied, not engaged.
    ClipStep step = advanceClipState(CursorClipState{}, candidate, POINT{50, 50});
    EXPECT_EQ(show(step.apply), show(candidate));
    EXPECT_FALSE(step.state.engaged);
    // Inside: engaged.
    step = advanceClipState(step.state, candidate, POINT{200, 200});
    EXPECT_TRUE(step.state.engaged);
    EXPECT_EQ(show(step.apply), show(candidate));
    // A larger candidate cannot widen it again.
    step = advanceClipState(step.state, RECT{0, 0, 800, 800}, POINT{200, 200});
    EXPECT_EQ(show(step.apply), show(candidate));
    // A smaller one shrinks it.
    step = advanceClipState(step.state, RECT{150, 150, 400, 400}, POINT{200, 200});
    EXPECT_EQ(show(step.apply), "150,150,400,400");
    // No candidate: the last one is kept.
    step = advanceClipState(step.state, std::nullopt, POINT{200, 200});
    EXPECT_EQ(show(step.apply), "150,150,400,400");
    // No overlap: nothing applied, and the next candidate starts afresh.
    step = advanceClipState(step.state, RECT{600, 600, 700, 700}, POINT{200, 200});
    EXPECT_EQ(show(step.apply), "none");
    EXPECT_FALSE(step.state.hasLast);
    // This rectangle shares nothing with the earlier 150 to 400 and the cursor is outside it, yet
    // it is applied whole, which shows that the old clip was really forgotten.
    step = advanceClipState(step.state, RECT{10, 10, 20, 20}, POINT{200, 200});
    EXPECT_EQ(show(step.apply), "10,10,20,20");
    // Without a candidate and nothing kept, nothing is applied.
    EXPECT_EQ(show(advanceClipState(CursorClipState{}, std::nullopt, POINT{0, 0}).apply), "none");
}

TEST(NormalizeClipRect, AtLeastOnePixel) {
    // The left and top stay put and the far sides move: a bottom of 5 above a top of 10 becomes
    // 11, just like the zero width.
    EXPECT_EQ(normalizeClipRect(RECT{10, 10, 10, 5}), (RECT{10, 10, 11, 11}));
    EXPECT_EQ(normalizeClipRect(RECT{10, 10, 20, 20}), (RECT{10, 10, 20, 20}));
}

} // namespace
} // namespace tovalin
