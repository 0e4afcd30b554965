/*
 * Checks the border drawn around a window: its region, its dashes, its colour and whether its
 * corners are round. The region tests turn a FrameShape from shapeOf into a region with
 * makeFrameRegion and probe it with PtInRegion, in coordinates that start at the window's own
 * top-left corner. The dashed test uses the plain band and the pieces of frameDashes as its
 * reference. The look tests feed plain values to frameColour and cornersFor, so they need no real
 * window.
 */
#include "engine/border_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovalin {
namespace {

// The window sits at (500, 300), away from the origin, so a region built in screen coordinates
// would fail the probes, which start at (0, 0).
FrameShape shapeOf(int width, int height, int thickness, int outerRadius = 0, int innerRadius = 0) {
    return FrameShape{RECT{500, 300, 500 + width, 300 + height}, thickness, outerRadius,
                      innerRadius, 96};
}

// Every side of the band has the full thickness, up to the last column and
// row, and nothing inside it is covered: at every width and thickness.
TEST(FrameRegion, AllFourSidesWholeAtEveryWidth) {
    struct Case {
        int width, height, thickness, outerRadius, innerRadius;
    };
    // In the rounded rows the outer radius is the inner one plus the thickness, 8 + 20 = 28 in the
    // last, which keeps the band equally thick around the corner.
    const Case cases[] = {
        {404, 304, 2, 0, 0},  {405, 303, 2, 0, 0},  {401, 299, 3, 0, 0}, {1280, 700, 20, 0, 0},
        {404, 304, 2, 10, 8}, {405, 307, 4, 12, 8}, {257, 131, 1, 9, 8}, {100, 60, 20, 28, 8},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " t" +
                                 std::to_string(c.thickness) + " r" + std::to_string(c.outerRadius);
        const unique_hrgn region =
            makeFrameRegion(shapeOf(c.width, c.height, c.thickness, c.outerRadius, c.innerRadius));
        ASSERT_TRUE(region) << what;
        // Right and bottom are exclusive: a region 404 wide has a box ending at 404 while its last
        // covered column is 403. Rounded corners don't shrink the box, as the straight sides still
        // reach it.
        RECT box{};
        GetRgnBox(region.get(), &box);
        EXPECT_EQ(box.left, 0) << what;
        EXPECT_EQ(box.top, 0) << what;
        EXPECT_EQ(box.right, c.width) << what;
        EXPECT_EQ(box.bottom, c.height) << what;
        // Probing at the middle of each side keeps clear of the rounded corners. For 404 x 304
        // with thickness 2, columns 0, 1, 402 and 403 must be covered at y = 152, and 2 and 401
        // must not.
        const int t = c.thickness, midX = c.width / 2, midY = c.height / 2;
        const auto in = [&](int x, int y) { return PtInRegion(region.get(), x, y) != FALSE; };
        for (int d = 0; d < t; ++d) {
            EXPECT_TRUE(in(d, midY)) << what << " left " << d;
            EXPECT_TRUE(in(c.width - 1 - d, midY)) << what << " right " << d;
            EXPECT_TRUE(in(midX, d)) << what << " top " << d;
            EXPECT_TRUE(in(midX, c.height - 1 - d)) << what << " bottom " << d;
        }
        EXPECT_FALSE(in(t, midY)) << what << " inside the left side";
        EXPECT_FALSE(in(c.width - 1 - t, midY)) << what << " inside the right side";
        EXPECT_FALSE(in(midX, t)) << what << " inside the top";
        EXPECT_FALSE(in(midX, c.height - 1 - t)) << what << " inside the bottom";
        EXPECT_FALSE(in(c.width, midY)) << what << " past the right";
        EXPECT_FALSE(in(midX, c.height)) << what << " past the bottom";
        // Rounded: the very corner is left out, its sides reach the end.
        EXPECT_EQ(in(0, 0), c.outerRadius == 0) << what;
        EXPECT_EQ(in(c.width - 1, c.height - 1), c.outerRadius == 0) << what;
    }
}

// Dashed, the band keeps its corners (square, or rounded off as Windows 11
// rounds them) and shows exactly where a piece of frameDashes lies over it.
TEST(FrameRegion, DashedIsTheBandCutToTheDashes) {
    struct Case {
        int width, height, thickness, outerRadius, innerRadius;
    };
    // The 30 x 12 row with thickness 8 has bands that overlap, since 2 * 8 is more than 12, so it
    // covers dashes on a frame without a hole.
    const Case cases[] = {
        {404, 304, 2, 0, 0},  {401, 299, 3, 0, 0},  {1280, 700, 20, 0, 0},
        {404, 304, 2, 10, 8}, {405, 307, 4, 12, 8}, {30, 12, 8, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " t" +
                                 std::to_string(c.thickness) + " r" + std::to_string(c.outerRadius);
        const FrameShape shape =
            shapeOf(c.width, c.height, c.thickness, c.outerRadius, c.innerRadius);
        const unique_hrgn band = makeFrameRegion(shape);
        const unique_hrgn dashed = makeFrameRegion(shape, true);
        ASSERT_TRUE(band && dashed) << what;
        const std::vector<RECT> pieces = frameDashes(shape);
        int drawn = 0, left = 0;
        // Compares one pixel of the dashed region with band and pieces. A failed ASSERT_EQ leaves
        // only this lambda, so the loops go on with the next pixel. Pixels cut off by the outer
        // rounding count as neither drawn nor left.
        const auto check = [&](int x, int y) {
            bool onPiece = false;
            for (const RECT& r : pieces) {
                onPiece = onPiece || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            }
            const bool inBand = PtInRegion(band.get(), x, y) != FALSE;
            const bool shown = PtInRegion(dashed.get(), x, y) != FALSE;
            ASSERT_EQ(shown, inBand && onPiece) << what << " at " << x << "," << y;
            (shown ? drawn : left) += inBand ? 1 : 0;
        };
        const int t = c.thickness;
        // Walks every row and column of the band, one depth at a time. Corner pixels are visited
        // twice, so drawn and left are only good for comparing with zero, not as pixel counts.
        for (int d = 0; d < t; ++d) {
            for (int x = 0; x < c.width; ++x) {
                check(x, d);
                check(x, c.height - 1 - d);
            }
            for (int y = 0; y < c.height; ++y) {
                check(d, y);
                check(c.width - 1 - d, y);
            }
        }
        EXPECT_EQ(PtInRegion(dashed.get(), 0, 0) != FALSE, c.outerRadius == 0) << what;
        EXPECT_GT(drawn, 0) << what;
        // Only the 30-pixel-wide row is below 40, and there the pieces must cover the whole band;
        // each other row must show at least one gap.
        EXPECT_EQ(left > 0, c.width > 40) << what << ": gaps, except on a tiny frame";
    }
}

// With thickness 8 the top band takes rows 0 to 7 and the bottom one 4 to 11. The inner rectangle
// would run from 8 up to 4, inside out, and must not cut a hole: (15, 6) has to be covered.
TEST(FrameRegion, AWindowSmallerThanTwoBandsIsAllBand) {
    const unique_hrgn region = makeFrameRegion(shapeOf(30, 12, 8));
    ASSERT_TRUE(region);
    EXPECT_TRUE(PtInRegion(region.get(), 15, 6));
}

TEST(FrameLook, ColourAndCorners) {
    Border accent;
    Border own;
    own.colour = RGB(0x12, 0x34, 0x56);
    // A colour set on the border wins whether the system colour query failed, as here, or
    // succeeded, as in the next check.
    EXPECT_EQ(frameColour(own, E_NOTIMPL, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(frameColour(own, S_OK, 0xC4FF8000), RGB(0x12, 0x34, 0x56)) << "the user's first";
    // The alpha byte 0xC4 is dropped and the rest changes order: a COLORREF keeps red in its
    // lowest byte, so the result is 0x000080FF.
    EXPECT_EQ(frameColour(accent, S_OK, 0xC4FF8000), RGB(0xFF, 0x80, 0x00)) << "0xAARRGGBB";
    // On a failed result the colour argument is ignored: the 0 passed here would otherwise give
    // black instead of the fixed blue.
    EXPECT_EQ(frameColour(accent, E_NOTIMPL, 0), RGB(0x00, 0x78, 0xD4)) << "as under Wine";
}

// A window that asked Windows not to round it looks like one that did not:
// the preference cannot be read back.
TEST(FrameLook, RoundedWhereWindows11RoundsTheWindow) {
    constexpr LONG_PTR normal = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    struct Case {
        const char* what;
        DWORD build;
        LONG_PTR style;
        bool snapped;
        Corners expected;
    };
    // Build 22000 is the first that rounds, so the first row tests the boundary itself. WS_CAPTION
    // is WS_BORDER and WS_DLGFRAME together, so the row with only WS_BORDER catches a test that
    // accepts either bit. Being snapped has no style bit and is passed separately.
    const Case cases[] = {
        {"Windows 11, a normal window", 22000, normal, false, Corners::Round},
        {"a later build", 26100, normal, false, Corners::Round},
        {"Windows 10", 19045, normal, false, Corners::Square},
        {"no build known", 0, normal, false, Corners::Square},
        {"maximized", 22631, normal | WS_MAXIMIZE, false, Corners::Square},
        {"snapped", 22631, normal, true, Corners::Square},
        {"no sizing frame", 22631, normal & ~WS_THICKFRAME, false, Corners::Square},
        {"a border but no caption", 22631, WS_POPUP | WS_BORDER | WS_THICKFRAME, false,
         Corners::Square},
        {"no caption", 22631, WS_POPUP | WS_THICKFRAME, false, Corners::Square},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cornersFor(c.build, c.style, c.snapped), c.expected) << c.what;
    }
}

} // namespace
} // namespace tovalin
