#include "engine/frame_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// Two monitors side by side; the left one has a taskbar 40 pixels high.
const RECT kLeft{0, 0, 1280, 720};
const RECT kLeftWork{0, 0, 1280, 680};
const RECT kRight{1280, 0, 2560, 720};

std::string show(const FrameShape& s) {
    return std::to_string(s.outer.left) + "," + std::to_string(s.outer.top) + "," +
           std::to_string(s.outer.right) + "," + std::to_string(s.outer.bottom) + " t" +
           std::to_string(s.thickness) + " r" + std::to_string(s.outerRadius) + "/" +
           std::to_string(s.innerRadius);
}

TEST(FrameShape, Table) {
    struct Case {
        const char* what;
        FrameInput input;
        const char* expected;
    };
    const Case cases[] = {
        {"grown by the width",
         {.window = {100, 100, 500, 400}, .monitor = kLeft, .workArea = kLeftWork},
         "98,98,502,402 t2 r0/0"},
        {"scaled for 144 DPI",
         {.window = {100, 100, 500, 400}, .monitor = kLeft, .workArea = kLeftWork, .dpi = 144},
         "97,97,503,403 t3 r0/0"},
        {"3 pixels at 120 DPI round to 4",
         {.window = {100, 100, 500, 400},
          .monitor = kLeft,
          .workArea = kLeftWork,
          .dpi = 120,
          .width = 3},
         "96,96,504,404 t4 r0/0"},
        {"no DPI read counts as 96",
         {.window = {100, 100, 500, 400}, .monitor = kLeft, .workArea = kLeftWork, .dpi = 0},
         "98,98,502,402 t2 r0/0"},
        {"the widest frame",
         {.window = {100, 100, 500, 400}, .monitor = kLeft, .workArea = kLeftWork, .width = 20},
         "80,80,520,420 t20 r0/0"},
        // +-------- monitor edge: the band moves inside the window
        // |##
        // |#  window
        {"at the top-left corner of its monitor",
         {.window = {0, 0, 400, 300}, .monitor = kLeft, .workArea = kLeftWork},
         "0,0,402,302 t2 r0/0"},
        {"one pixel from it: half outside, half inside",
         {.window = {1, 1, 400, 300}, .monitor = kLeft, .workArea = kLeftWork},
         "0,0,402,302 t2 r0/0"},
        {"at the bottom-right corner",
         {.window = {880, 420, 1280, 720}, .monitor = kLeft, .workArea = kLeftWork},
         "878,418,1280,720 t2 r0/0"},
        {"against the next monitor: never on it",
         {.window = {880, 100, 1280, 400}, .monitor = kLeft, .workArea = kLeftWork},
         "878,98,1280,402 t2 r0/0"},
        {"across two monitors: the far side is grown as usual",
         {.window = {1000, 100, 1500, 400}, .monitor = kLeft, .workArea = kLeftWork},
         "998,98,1502,402 t2 r0/0"},
        {"partly off screen: so is the frame",
         {.window = {-200, 100, 200, 400}, .monitor = kLeft, .workArea = kLeftWork},
         "-202,98,202,402 t2 r0/0"},
        {"maximized, its edges hanging over: inside the work area",
         {.window = {-8, -8, 1288, 688},
          .monitor = kLeft,
          .workArea = kLeftWork,
          .maximized = true,
          .corners = Corners::Round},
         "0,0,1280,680 t2 r0/0"},
        {"maximized on the right monitor",
         {.window = {1272, -8, 2568, 728},
          .monitor = kRight,
          .workArea = kRight,
          .maximized = true},
         "1280,0,2560,720 t2 r0/0"},
        {"maximized exactly on the work area",
         {.window = {0, 0, 1280, 680}, .monitor = kLeft, .workArea = kLeftWork, .maximized = true},
         "0,0,1280,680 t2 r0/0"},
        {"rounded corners follow the window's",
         {.window = {100, 100, 500, 400},
          .monitor = kLeft,
          .workArea = kLeftWork,
          .corners = Corners::Round},
         "98,98,502,402 t2 r10/8"},
        {"small rounded corners at 192 DPI",
         {.window = {100, 100, 500, 400},
          .monitor = kLeft,
          .workArea = kLeftWork,
          .dpi = 192,
          .corners = Corners::RoundSmall},
         "96,96,504,404 t4 r12/8"},
        {"square where the band goes inside",
         {.window = {0, 100, 400, 400},
          .monitor = kLeft,
          .workArea = kLeftWork,
          .corners = Corners::Round},
         "0,98,402,402 t2 r0/0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(frameShape(c.input)), c.expected) << c.what;
    }
}

// However thin or thick, the frame never leaves the monitor the window is on
// unless the window itself does, and it always has the full thickness.
TEST(FrameShape, StaysOnTheMonitorAtEveryWidthAndPlace) {
    for (int width = 1; width <= 20; ++width) {
        for (int x : {0, 1, 5, 19, 20, 21, 300, 860, 879, 880}) {
            const RECT window{x, x / 4, x + 400, x / 4 + 300};
            const FrameShape s = frameShape(
                {.window = window, .monitor = kLeft, .workArea = kLeftWork, .width = width});
            const std::string where = std::to_string(width) + " at " + std::to_string(x);
            EXPECT_EQ(s.thickness, width) << where;
            EXPECT_GE(s.outer.left, kLeft.left) << where;
            EXPECT_GE(s.outer.top, kLeft.top) << where;
            EXPECT_LE(s.outer.right, kLeft.right) << where;
            EXPECT_LE(s.outer.bottom, kLeft.bottom) << where;
            EXPECT_LE(s.outer.left, window.left) << where;
            EXPECT_LE(s.outer.top, window.top) << where;
            EXPECT_GE(s.outer.right, window.right) << where;
            EXPECT_GE(s.outer.bottom, window.bottom) << where;
        }
    }
}

bool coveredBy(const std::vector<RECT>& pieces, int x, int y) {
    for (const RECT& r : pieces) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

// The lengths of the drawn and undrawn runs along a line of `length` pixels,
// drawn first.
std::vector<int> runsAlong(int length, auto&& drawn) {
    std::vector<int> runs;
    bool state = true;
    int run = 0;
    for (int i = 0; i < length; ++i) {
        if (drawn(i) != state) {
            runs.push_back(run);
            state = !state;
            run = 0;
        }
        ++run;
    }
    runs.push_back(run);
    return runs;
}

// Along the middle of each side of the band: a corner piece at both ends (the
// whole curve of a rounded corner in it), dashes of the pattern's length,
// gaps evened out within a pixel and near the pattern's, in proportion to
// the thickness at any DPI.
TEST(FrameDashes, Table) {
    struct Case {
        const char* what;
        int width, height, thickness, outerRadius;
        UINT dpi;
        DashPattern expected;
        int corner; // the corner piece's length along each side
    };
    const Case cases[] = {
        {"the default width", 404, 304, 2, 0, 96, {6, 4}, 5},
        {"a width of one keeps a readable dash", 405, 303, 1, 0, 96, {6, 4}, 4},
        {"thick", 1280, 700, 20, 0, 96, {60, 40}, 50},
        {"144 DPI scales the default", 406, 306, 3, 0, 144, {9, 6}, 7},
        {"a thin frame at 192 DPI", 410, 310, 2, 0, 192, {12, 8}, 8},
        {"rounded: the whole curve in the corner piece", 404, 304, 2, 10, 96, {6, 4}, 13},
        {"rounded at 144 DPI", 406, 306, 3, 15, 144, {9, 6}, 19},
        {"a small window", 40, 30, 2, 0, 96, {6, 4}, 5},
    };
    for (const Case& c : cases) {
        const FrameShape shape{RECT{300, 200, 300 + c.width, 200 + c.height}, c.thickness,
                               c.outerRadius, 0, c.dpi};
        const DashPattern pattern = dashPattern(c.thickness, c.dpi);
        EXPECT_EQ(pattern.dash, c.expected.dash) << c.what;
        EXPECT_EQ(pattern.gap, c.expected.gap) << c.what;
        const std::vector<RECT> pieces = frameDashes(shape);
        for (const RECT& r : pieces) {
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= c.width && r.bottom <= c.height &&
                        r.left < r.right && r.top < r.bottom)
                << c.what;
        }
        const int t = c.thickness, mid = t / 2;
        struct Side {
            const char* name;
            int length;
            std::function<bool(int)> drawn;
        };
        const Side sides[] = {
            {"top", c.width, [&](int x) { return coveredBy(pieces, x, mid); }},
            {"bottom", c.width, [&](int x) { return coveredBy(pieces, x, c.height - 1 - mid); }},
            {"left", c.height, [&](int y) { return coveredBy(pieces, mid, y); }},
            {"right", c.height, [&](int y) { return coveredBy(pieces, c.width - 1 - mid, y); }},
        };
        for (const Side& side : sides) {
            const std::string what = std::string(c.what) + ", " + side.name;
            const std::vector<int> runs = runsAlong(side.length, side.drawn);
            ASSERT_GE(runs.size(), 5u) << what << ": a corner, a gap, a dash, a gap, a corner";
            ASSERT_EQ(runs.size() % 2, 1u) << what << ": drawn at both ends";
            EXPECT_EQ(runs.front(), c.corner) << what;
            EXPECT_EQ(runs.back(), c.corner) << what;
            int shortest = side.length, longest = 0;
            for (size_t i = 1; i + 1 < runs.size(); ++i) {
                if (i % 2 == 0) {
                    EXPECT_EQ(runs[i], pattern.dash) << what << " dash " << i / 2;
                } else {
                    shortest = std::min(shortest, runs[i]);
                    longest = std::max(longest, runs[i]);
                }
            }
            EXPECT_LE(longest - shortest, 1) << what << ": gaps evened out";
            EXPECT_GE(2 * shortest, pattern.gap) << what;
            EXPECT_LE(longest, 2 * pattern.gap) << what;
        }
    }
}

// Too short for a gap between its corner pieces, a side is drawn whole.
TEST(FrameDashes, ATinyFrameIsWhole) {
    // Corner pieces 5 long at the default width leave less than a 4-pixel gap.
    for (const RECT& outer : {RECT{0, 0, 12, 12}, RECT{0, 0, 13, 11}, RECT{0, 0, 4, 3}}) {
        const FrameShape shape{outer, 2, 0, 0, 96};
        const std::vector<RECT> pieces = frameDashes(shape);
        for (int x = 0; x < outer.right; ++x) {
            EXPECT_TRUE(coveredBy(pieces, x, 0)) << outer.right << " top " << x;
            EXPECT_TRUE(coveredBy(pieces, x, outer.bottom - 1)) << outer.right << " bottom " << x;
        }
        for (int y = 0; y < outer.bottom; ++y) {
            EXPECT_TRUE(coveredBy(pieces, 0, y)) << outer.right << " left " << y;
            EXPECT_TRUE(coveredBy(pieces, outer.right - 1, y)) << outer.right << " right " << y;
        }
    }
    EXPECT_TRUE(frameDashes(FrameShape{}).empty()) << "no frame, no pieces";
}

} // namespace
} // namespace tovalin
