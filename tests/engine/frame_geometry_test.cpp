#include "engine/frame_geometry.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace tovalin
