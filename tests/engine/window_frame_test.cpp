#include "engine/clip_geometry.h"
#include "engine/enforcement.h"
#include "engine/window_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalin {
namespace {

// Windows 10 and 11: invisible resize borders left, right and bottom.
constexpr FrameMargins kTen{7, 0, 7, 7};
// A maximized window hangs over its monitor on every side.
constexpr FrameMargins kMaximized{8, 8, 8, 8};
constexpr FrameMargins kNone{};

std::string show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

std::string show(const std::optional<RECT>& r) {
    return r ? show(*r) : "none";
}

std::string show(const std::optional<POINT>& p) {
    return p ? std::to_string(p->x) + "," + std::to_string(p->y) : "none";
}

std::string show(const FrameMargins& m) {
    return std::to_string(m.left) + "," + std::to_string(m.top) + "," + std::to_string(m.right) +
           "," + std::to_string(m.bottom);
}

WindowFrame frame(RECT visible, FrameMargins margins) {
    return WindowFrame{visible, margins};
}

TEST(WindowFrame, TheVisibleBoundsWhereDwmGivesThemAndTheRectangleOtherwise) {
    struct Case {
        const char* what;
        RECT outer;
        std::optional<RECT> bounds;
        RECT visible;
        FrameMargins margins;
    };
    const Case cases[] = {
        {"no DWM (Wine)", {10, 20, 310, 220}, std::nullopt, {10, 20, 310, 220}, kNone},
        {"a sizing frame on Windows 10",
         {93, 100, 507, 407},
         RECT{100, 100, 500, 400},
         {100, 100, 500, 400},
         kTen},
        {"no invisible border", {0, 0, 50, 50}, RECT{0, 0, 50, 50}, {0, 0, 50, 50}, kNone},
        {"maximized", {-8, -8, 1032, 736}, RECT{0, 0, 1024, 728}, {0, 0, 1024, 728}, kMaximized},
        {"bounds beyond the rectangle", {0, 0, 50, 50}, RECT{-1, 0, 50, 50}, {0, 0, 50, 50}, kNone},
        {"empty bounds", {0, 0, 50, 50}, RECT{10, 10, 10, 40}, {0, 0, 50, 50}, kNone},
    };
    for (const Case& c : cases) {
        const WindowFrame read = frameFromReads(c.outer, c.bounds);
        EXPECT_EQ(show(read.visible), show(c.visible)) << c.what;
        EXPECT_EQ(show(read.margins), show(c.margins)) << c.what;
        EXPECT_EQ(show(outerRect(read)), show(c.outer)) << c.what << ": the way back";
    }
}

// Sizes, regions and positions hold the visible frame; SetWindowPos gets the
// window's rectangle around it.
TEST(WindowFrame, LimitsRegionsAndInitialPositionsHoldTheVisibleFrame) {
    struct Case {
        const char* what;
        WindowFrame window;
        Rule rule;
        std::optional<RECT> outer;  // limitedOuterRect
        std::optional<POINT> moved; // regionOuterPosition
    };
    const Case cases[] = {
        {"a minimum of 800 x 600 shows 800 x 600", frame({100, 100, 500, 400}, kTen),
         Rule{.minWidth = 800, .minHeight = 600}, RECT{93, 100, 907, 707}, std::nullopt},
        {"the same without margins", frame({100, 100, 500, 400}, kNone),
         Rule{.minWidth = 800, .minHeight = 600}, RECT{100, 100, 900, 700}, std::nullopt},
        {"a maximum of 300 x 200", frame({0, 0, 640, 480}, kTen),
         Rule{.maxWidth = 300, .maxHeight = 200}, RECT{-7, 0, 307, 207}, std::nullopt},
        {"met by the visible size, though the rectangle is wider", frame({0, 0, 300, 200}, kTen),
         Rule{.maxWidth = 300, .maxHeight = 200}, std::nullopt, std::nullopt},
        {"the region holds the visible left edge at its own", frame({-5, 10, 295, 210}, kTen),
         Rule{.moveRegion = {0, 0, 1024, 728}}, RECT{-7, 10, 307, 217}, POINT{-7, 10}},
        {"and the visible right and bottom edges at its own", frame({800, 600, 1100, 800}, kTen),
         Rule{.moveRegion = {0, 0, 1024, 728}}, RECT{717, 528, 1031, 735}, POINT{717, 528}},
        {"visible frame inside the region, the rectangle beyond it: held already",
         frame({0, 0, 1024, 728}, kTen), Rule{.moveRegion = {0, 0, 1024, 728}}, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(limitedOuterRect(c.window, c.rule)), show(c.outer)) << c.what;
        EXPECT_EQ(show(regionOuterPosition(c.window, c.rule)), show(c.moved)) << c.what;
    }
}

TEST(WindowFrame, AnInitialPositionIsTheVisibleTopLeftCorner) {
    const std::vector<MonitorArea> screen{{{0, 0, 1024, 768}, {0, 0, 1024, 728}}};
    struct Case {
        const char* what;
        WindowFrame window;
        POINT position;
        std::vector<MonitorArea> monitors;
        POINT outer;
    };
    const Case cases[] = {
        {"@init 0 0", frame({300, 300, 700, 600}, kTen), {0, 0}, {}, {-7, 0}},
        {"@init 0 0 without margins", frame({300, 300, 700, 600}, kNone), {0, 0}, {}, {0, 0}},
        {"on the monitor", frame({300, 300, 700, 600}, kTen), {100, 50}, screen, {93, 50}},
        // 400 x 300 visible: brought back whole, the visible frame on the work area.
        {"off every monitor", frame({300, 300, 700, 600}, kTen), {2000, 900}, screen, {617, 428}},
    };
    for (const Case& c : cases) {
        const POINT at = initialOuterPosition(c.window, c.position, c.monitors);
        EXPECT_EQ(show(std::optional<POINT>(at)), show(std::optional<POINT>(c.outer))) << c.what;
    }
}

// The drag holds the visible frame too: the grab offsets count from its edges,
// and the invisible borders, where Windows starts a sizing drag, count as the
// window's own.
TEST(WindowFrame, ADragHoldsTheVisibleFrame) {
    const WindowFrame window = frame({300, 300, 600, 500}, kTen); // outer 293, 300, 607, 507
    const int margin = 12;
    struct Case {
        const char* what;
        POINT cursor;
        std::optional<LRESULT> hit;
        std::optional<DragGrip> expected;
    };
    const Case cases[] = {
        {"the caption", {350, 310}, LRESULT{HTCAPTION}, DragGrip{false, {}, {}, {50, 10}}},
        {"no answer, inside", {450, 400}, std::nullopt, DragGrip{false, {}, {}, {150, 100}}},
        {"the invisible right border",
         {604, 400},
         LRESULT{HTRIGHT},
         DragGrip{true, {.right = true}, {4, 0}, {}}},
        {"no answer, the invisible bottom-right corner",
         {605, 505},
         std::nullopt,
         DragGrip{true, {.right = true, .bottom = true}, {5, 5}, {}}},
        {"the left edge", {296, 400}, LRESULT{HTLEFT}, DragGrip{true, {.left = true}, {-4, 0}, {}}},
        {"a sizing code far from every edge", {450, 400}, LRESULT{HTRIGHT}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<DragGrip> grip = dragGripFor(window, c.cursor, c.hit, margin);
        ASSERT_EQ(grip.has_value(), c.expected.has_value()) << c.what;
        if (!grip) {
            continue;
        }
        EXPECT_EQ(grip->sizing, c.expected->sizing) << c.what;
        EXPECT_EQ(grip->edges.left, c.expected->edges.left) << c.what;
        EXPECT_EQ(grip->edges.right, c.expected->edges.right) << c.what;
        EXPECT_EQ(grip->edges.top, c.expected->edges.top) << c.what;
        EXPECT_EQ(grip->edges.bottom, c.expected->edges.bottom) << c.what;
        EXPECT_EQ(show(std::optional<POINT>(grip->sizeGrabOffset)),
                  show(std::optional<POINT>(c.expected->sizeGrabOffset)))
            << c.what;
        EXPECT_EQ(show(std::optional<POINT>(grip->moveGrabOffset)),
                  show(std::optional<POINT>(c.expected->moveGrabOffset)))
            << c.what;
    }

    // Moved by its caption inside the region (100, 100, 900, 700): the cursor
    // range keeps the visible frame in it, while the rectangle may hang out
    // by its margins.
    const std::optional<DragGrip> caption =
        dragGripFor(window, POINT{350, 310}, LRESULT{HTCAPTION}, margin);
    ASSERT_TRUE(caption);
    const std::optional<RECT> clip =
        moveClipRect(RECT{100, 100, 900, 700}, window.visible, caption->moveGrabOffset);
    EXPECT_EQ(show(clip), show(RECT{150, 110, 650, 510}));
    // A minimum of 250 x 150 dragged by the invisible bottom-right corner: the
    // visible frame stops at 250 x 150, the cursor 5 px beyond its corner.
    const std::optional<DragGrip> corner =
        dragGripFor(window, POINT{605, 505}, std::nullopt, margin);
    ASSERT_TRUE(corner);
    std::optional<RECT> sizing =
        sizingClipRect(window.visible, POINT{605, 505}, corner->edges, SizeLimit{250, 150, true},
                       SizeLimit{}, std::nullopt, RECT{0, 0, 1024, 768});
    ASSERT_TRUE(sizing);
    EXPECT_EQ(sizing->left + corner->sizeGrabOffset.x, 555);
    EXPECT_EQ(sizing->top + corner->sizeGrabOffset.y, 455);
}

} // namespace
} // namespace tovalin
