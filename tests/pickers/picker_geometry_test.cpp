/*
 * Checks where the pickers put things and which pixels they paint, using plain rectangles and
 * memory buffers instead of a running picker. The first tests feed numbers to the geometry
 * functions: hit testing, dragging, clamping and placing the readout. The PickerFrame tests then
 * send whole frames through renderOverlay() into one kept canvas, while the PickerPaint tests call
 * the paint functions directly on a vector. The repaint tests join the two halves: the marks of
 * the old and new rectangle give a repaint area, and painting only that area must equal painting
 * everything. The last tests place the opacity panel, the hint lines and the slider tip.
 */
#include "l10n/catalog.h"
#include "l10n/language.h"
#include "pickers/overlay.h"
#include "pickers/picker_geometry.h"
#include "pickers/region_picker.h"
#include "pickers/size_picker.h"
#include "rules/rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovalin {
namespace {

const RECT kScreen{0, 0, 1280, 720};

// Rectangles are compared as text, so that a failure prints four readable numbers.
std::string show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST(PickerGeometry, MinimumSizeAndNormalisation) {
    // The four values fit a tenth of the length, held between 1 and 100: 1280 gives 100, 720 gives
    // 72 and 5 gives 1. A length of 0 gives the full 100.
    EXPECT_EQ(pickerMinimumSize(1280, 720).cx, 100);
    EXPECT_EQ(pickerMinimumSize(1280, 720).cy, 72);
    EXPECT_EQ(pickerMinimumSize(5, 0).cx, 1);
    EXPECT_EQ(pickerMinimumSize(5, 0).cy, 100);
    const SIZE minimum = pickerMinimumSize(1280, 720);
    struct Case {
        RECT initial, expected;
    };
    const Case cases[] = {
        {{500, 300, 550, 350}, {475, 289, 575, 361}}, // 50 x 50 grows to 100 x 72 about its centre
        {{1200, 100, 1400, 300}, {1080, 100, 1280, 300}}, // off the right edge: moved left
        {{-50, -20, 150, 180}, {0, 0, 200, 200}},
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
    };
    // A start that is too small grows about its centre, and one that hangs over an edge is shifted
    // back with its size kept: 1200..1400 is 120 too far right and becomes 1080..1280.
    for (const Case& c : cases) {
        EXPECT_EQ(show(normalizeInitialRect(c.initial, minimum, kScreen)), show(c.expected));
    }
}

TEST(PickerGeometry, HitTestParts) {
    const RECT r{100, 100, 500, 400}; // centre (300, 250)
    struct Case {
        POINT p;
        PickerPart part;
    };
    // The button area reaches 52 pixels to either side of the centre and 16 up and down, so x =
    // 352 is still in it and x = 353 is not. Handles can be grabbed from 20 pixels away on both
    // axes, also from outside the rectangle: (520, 420) still takes the corner at (500, 400). The
    // point (100, 180) is 70 pixels from the nearest handle and so moves the body.
    const Case cases[] = {
        {{300, 250}, PickerPart::None}, // the button area
        {{352, 266}, PickerPart::None}, // its corner, inclusive
        {{353, 250}, PickerPart::Move},
        {{100, 100}, PickerPart::TopLeft},
        {{500, 100}, PickerPart::TopRight},
        {{100, 400}, PickerPart::BottomLeft},
        {{520, 420}, PickerPart::BottomRight},
        {{300, 80}, PickerPart::Top},
        {{300, 400}, PickerPart::Bottom},
        {{100, 250}, PickerPart::Left},
        {{480, 270}, PickerPart::Right},
        {{100, 180}, PickerPart::Move}, // an edge away from its handle moves
        {{50, 50}, PickerPart::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitTestPicker(r, c.p), c.part) << c.p.x << "," << c.p.y;
    }
    // The point is only 10 pixels from a corner, close enough to grab a handle, so emptiness has
    // to win over the handle test.
    EXPECT_EQ(hitTestPicker(RECT{10, 10, 10, 50}, POINT{10, 20}), PickerPart::None)
        << "empty rectangle";
}

// The last point passed to dragRect() is where the drag began. The edge opposite the dragged one
// stays fixed, and the minimum is measured from it: the top edge stops at 300 - 72 = 228 although
// the cursor is at 290.
TEST(PickerGeometry, DraggingAndClamping) {
    const SIZE minimum{100, 72};
    const RECT start{100, 100, 400, 300};
    // The left handle dragged past the right edge stops at right - minimum.
    EXPECT_EQ(show(dragRect(PickerPart::Left, POINT{900, 200}, start, minimum, POINT{100, 200})),
              "300,100,400,300");
    EXPECT_EQ(
        show(dragRect(PickerPart::BottomRight, POINT{600, 500}, start, minimum, POINT{400, 300})),
        "100,100,600,500");
    EXPECT_EQ(show(dragRect(PickerPart::Top, POINT{0, 290}, start, minimum, POINT{250, 100})),
              "100,228,400,300");
    // A move shifts by the cursor's way since the start, here 1800 on both axes. The clamp then
    // brings the 300 x 200 body back to 1280 - 300 = 980 and 720 - 200 = 520.
    const RECT moved =
        dragRect(PickerPart::Move, POINT{2000, 2000}, start, minimum, POINT{200, 200});
    EXPECT_EQ(show(clampRectToScreen(moved, kScreen, minimum)), "980,520,1280,720")
        << "dragged off the screen, the body stays on it";
    // A rectangle wider than the screen cannot be shifted into it, so its sides are cut to the
    // screen instead.
    EXPECT_EQ(show(clampRectToScreen(RECT{-10, 0, 2000, 100}, kScreen, minimum)), "0,0,1280,100");
}

// A maximum bounds the drag and the start, per axis; 0 leaves an axis free.
TEST(PickerGeometry, AMaximumBoundsEveryDraggedEdge) {
    const SIZE minimum{100, 72};
    const RECT start{100, 100, 400, 300}; // 300 x 200
    struct Case {
        PickerPart part;
        POINT cursor;
        SIZE maximum;
        const char* expected;
    };
    // The limit counts from the fixed edge: the bottom right corner stops at 100 + 350 = 450, the
    // top left one at 400 - 320 = 80. Where the cursor asks for less than the minimum, the minimum
    // decides: a left edge at 390 would leave 10 pixels, so it stops at 300.
    const Case cases[] = {
        {PickerPart::BottomRight, {900, 700}, {350, 250}, "100,100,450,350"},
        {PickerPart::BottomRight, {900, 700}, {350, 0}, "100,100,450,700"},
        {PickerPart::BottomRight, {900, 700}, {0, 0}, "100,100,900,700"},
        {PickerPart::TopLeft, {0, 0}, {320, 210}, "80,90,400,300"},
        {PickerPart::Left, {390, 200}, {320, 210}, "300,100,400,300"}, // the minimum still holds
        {PickerPart::Right, {150, 200}, {320, 210}, "100,100,200,300"},
        {PickerPart::Move, {300, 300}, {50, 50}, "200,200,500,400"}, // a move keeps the size
    };
    for (const Case& c : cases) {
        // The drag begins at (200, 200) in every case, which is on none of the handles. The
        // unbounded corner still lands on the cursor, at (900, 700), so handles follow the
        // cursor's position, and only Move uses its distance from the start.
        EXPECT_EQ(show(dragRect(c.part, c.cursor, start, minimum, POINT{200, 200}, c.maximum)),
                  c.expected)
            << "part " << static_cast<int>(c.part) << " maximum " << c.maximum.cx << " x "
            << c.maximum.cy;
    }
    // A start larger than the maximum shrinks about its centre.
    EXPECT_EQ(show(normalizeInitialRect(RECT{100, 100, 700, 500}, minimum, kScreen, SIZE{400, 0})),
              "200,100,600,500");
}

// The corners are sorted per axis, so the direction of the drag does not matter. Negative
// coordinates, as on a monitor left of the primary, are sorted like others.
TEST(PickerGeometry, SelectionFromEitherCorner) {
    EXPECT_EQ(show(selectionRect(POINT{300, 200}, POINT{100, 50})), "100,50,300,200");
    EXPECT_EQ(show(selectionRect(POINT{100, 50}, POINT{300, 200})), "100,50,300,200");
    EXPECT_EQ(show(selectionRect(POINT{-1024, -10}, POINT{5, 5})), "-1024,-10,5,5");
}

// Rectangles that only touch do not overlap, since right and bottom are exclusive. IntersectRect
// needs somewhere to write the common part, even though only its return value counts here.
bool overlaps(const RECT& a, const RECT& b) {
    RECT ignored;
    return IntersectRect(&ignored, &a, &b) != 0;
}

// Shared edges count as inside. An empty or inverted rectangle can pass too, so callers that might
// get one check its size separately.
bool within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(PickerGeometry, ReadoutBesideTheRectangle) {
    const SIZE text{90, 24};
    const RECT band = hintBand(1280, 720); // 672..712
    enum Where { Below, Above, Inside };
    struct Case {
        RECT target;
        Where where;
        // Tells which edge of the readout must line up with the target: the right one, or the left
        // one when right alignment would leave the screen. It is not checked for Inside.
        bool rightAligned;
    };
    // With the target's bottom at 660, a readout 24 high and at least 7 below would reach 691 and
    // cut into the band that starts at 672, so it goes above. For the target 0..60, right
    // alignment would start at 60 - 90 = -30, so the left edges line up instead. In the last case
    // there are only 10 pixels above and the band is below, which leaves the inside.
    const Case cases[] = {
        {{300, 200, 700, 500}, Below, true},
        {{300, 200, 700, 660}, Above, true},   // the hint band is below
        {{1200, 200, 1280, 400}, Below, true}, // right-aligned still fits
        {{0, 200, 60, 400}, Below, false},     // right-aligned would leave the screen
        {{0, 0, 1280, 720}, Inside, true},     // the whole screen: inside, off the hint band
        {{0, 10, 1280, 680}, Inside, true},
    };
    for (const Case& c : cases) {
        // The hint band and this target's own button are the areas that the readout must keep
        // clear of.
        const RECT blocked[] = {band, confirmButtonArea(c.target)};
        const RECT r = placeReadout(c.target, text, kScreen, blocked);
        const std::string what = show(c.target);
        // The readout may be moved to find room, but not squeezed.
        EXPECT_EQ(r.right - r.left, text.cx) << what;
        EXPECT_EQ(r.bottom - r.top, text.cy) << what;
        EXPECT_TRUE(within(r, kScreen)) << what << " -> " << show(r);
        EXPECT_FALSE(overlaps(r, band)) << what << " -> " << show(r);
        EXPECT_FALSE(overlaps(r, confirmButtonArea(c.target))) << what << " -> " << show(r);
        // The handles reach 7 pixels past the rectangle, which sets the near limit; 20 is the far
        // limit for still being beside it.
        switch (c.where) {
        case Below:
            EXPECT_GE(r.top, c.target.bottom + 7) << what << ": clear of the handles";
            EXPECT_LE(r.top, c.target.bottom + 20) << what << ": but next to it";
            break;
        case Above:
            EXPECT_LE(r.bottom, c.target.top - 7) << what;
            EXPECT_GE(r.bottom, c.target.top - 20) << what;
            break;
        case Inside:
            EXPECT_TRUE(within(r, c.target)) << what << " -> " << show(r);
            break;
        }
        // The conditional covers the whole comparison: the right edges must match, or the place be
        // Inside, when rightAligned is set; otherwise the left edges must match.
        EXPECT_EQ(c.rightAligned ? r.right == c.target.right || c.where == Inside
                                 : r.left == c.target.left,
                  true)
            << what << " -> " << show(r);
    }
    // Nothing fits: still on the screen.
    const RECT everything[] = {kScreen};
    // The whole screen is blocked, so no place is free. The readout may then cover something, but
    // must not leave the screen.
    EXPECT_TRUE(within(placeReadout(RECT{600, 700, 700, 720}, text, kScreen, everything), kScreen));
}

// Picker frames rendered as the overlay shows them, into a canvas of their
// own that is kept from frame to frame, as a picker keeps it.
class PickerFrame : public ::testing::Test {
protected:
    static constexpr int kW = 640, kH = 400;
    // ASSERT, because a fatal failure in SetUp keeps the test body from running and reading pixels
    // of a canvas that was not created.
    void SetUp() override { ASSERT_TRUE(createOverlayCanvas(canvas_, kW, kH)); }
    PixelBuffer buffer() const { return canvas_.pixels; }
    // Pixels are stored row by row, kW to a row. The coordinates are not checked, so they must lie
    // inside the canvas.
    uint32_t at(int x, int y) const { return buffer().pixels[static_cast<size_t>(y) * kW + x]; }
    // Renders one complete frame: marks, picture, hint and readout. Calls within a test share
    // canvas_, so from the second one on the result also depends on what the earlier frame left
    // there.
    void renderSize(const RECT& r) {
        const Readout readout = sizeReadout(r);
        renderOverlay(
            canvas_, sizePickerMarks(r), [&](PixelBuffer b) { paintSizePicker(b, r); },
            HintText{L"hint", {}}, &readout);
    }
    // The box around the pixels that pass, outside `skip` and above the hint band.
    template <typename Test> RECT boxOf(Test test, const RECT& skip) const {
        // The box starts inside out, so that the first matching pixel sets all four sides. If
        // nothing matches, left stays greater than right, which the callers' ASSERT_LT catches.
        RECT box{kW, kH, 0, 0};
        const RECT band = hintBand(kW, kH);
        // Stopping above the hint band keeps the hint's own text out of the box.
        for (int y = 0; y < band.top; ++y) {
            for (int x = 0; x < kW; ++x) {
                const POINT p{x, y};
                if (!PtInRect(&skip, p) && test(at(x, y))) {
                    // Right and bottom are exclusive, hence the + 1.
                    box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                               std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }
    OverlayCanvas canvas_;
};

// True for anything that is not veil, so handles, dashes and the interior pass as well. It finds
// text only where those are excluded, which is what the `skip` rectangle of boxOf() does.
bool isText(uint32_t pixel) {
    return pixel != kVeil;
}

TEST_F(PickerFrame, SizeReadoutIsDrawnAndFollowsTheRectangle) {
    EXPECT_EQ(sizeReadout(RECT{100, 50, 400, 250}).text, L"300 x 200");
    // Handles stick out 7 pixels, so a margin of 8 hides them from the search and leaves the
    // readout, which starts lower, in view.
    RECT handles{100 - 8, 50 - 8, 400 + 8, 250 + 8};
    renderSize(RECT{100, 50, 400, 250});
    const RECT first = boxOf(isText, handles);
    ASSERT_LT(first.left, first.right) << "no readout drawn";
    EXPECT_GT(first.right - first.left, 30) << show(first);
    EXPECT_GE(first.top, 250 + 7) << "below the rectangle, clear of the handles: " << show(first);
    EXPECT_LE(first.bottom, 250 + 40) << "next to the rectangle: " << show(first);
    EXPECT_LE(first.right, 400) << show(first);
    // The box spans only the drawn text. The plate around it has the veil's colour and is not
    // found, so the text may end a little short of the rectangle's right edge.
    EXPECT_GE(first.right, 400 - 20) << "right-aligned: " << show(first);

    // Moved by (120, -40) and just as large: the same text, moved as far.
    renderSize(RECT{220, 10, 520, 210});
    // The skipped area moves along with the rectangle, or the handles in their new place would be
    // taken for text.
    OffsetRect(&handles, 120, -40);
    const RECT moved = boxOf(isText, handles);
    EXPECT_EQ(show(moved),
              show(RECT{first.left + 120, first.top - 40, first.right + 120, first.bottom - 40}));
    // The moved text ends at y = 250 at the latest, while this point is at 260 or lower, so
    // anything but veil here is left over from the first frame.
    EXPECT_EQ(at(first.left + 3, first.top + 3), kVeil) << "the old place is veil again";
}

TEST_F(PickerFrame, SizeReadoutStaysOnTheScreenAndOffTheButton) {
    // The rectangle fills the overlay: the numbers go inside it, on a plate of veil.
    const RECT whole{0, 0, kW, kH};
    renderSize(whole);
    // The search is turned round here: the rectangle's interior fills the overlay, so veil is what
    // stands out and marks the plate. The empty skip rectangle contains no point and excludes
    // nothing.
    const RECT plate = boxOf([](uint32_t p) { return p == kVeil; }, RECT{0, 0, 0, 0});
    ASSERT_LT(plate.left, plate.right) << "no plate drawn";
    EXPECT_TRUE(within(plate, whole)) << show(plate);
    EXPECT_FALSE(overlaps(plate, confirmButtonArea(whole))) << show(plate);
    int textPixels = 0;
    for (int y = plate.top; y < plate.bottom; ++y) {
        for (int x = plate.left; x < plate.right; ++x) {
            // Within the plate, whatever is not veil is text. The button cannot add to the count,
            // as the plate was just shown to be clear of it.
            textPixels += at(x, y) != kVeil ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 30) << "no text on the plate " << show(plate);
}

TEST_F(PickerFrame, RegionReadoutSaysTheRectangleInScreenCoordinates) {
    // The overlay's origin is at x = -1024 on the screen, so client x = screen x + 1024: -924
    // becomes 100 and -724 becomes 300.
    const VirtualScreen screen{-1024, 0, kW, kH};
    EXPECT_EQ(regionReadout(RECT{-1000, 20, -700, 220}, screen).text, L"-1000,20 \u2013 -700,220");
    // The rectangle has a height but no width, and that is enough to count as empty.
    EXPECT_EQ(regionReadout(RECT{5, 5, 5, 90}, screen).text, L"") << "nothing selected";
    const RECT selection{100, 60, 300, 200}; // client coordinates
    const Readout readout = regionReadout(RECT{-924, 60, -724, 200}, screen);
    // The text speaks in screen coordinates, but the readout is placed in client ones, so the
    // target must come back converted.
    EXPECT_EQ(show(readout.target), show(selection));
    renderOverlay(
        canvas_, regionPickerMarks(selection),
        [&](PixelBuffer b) { paintRegionPicker(b, selection); }, HintText{L"hint", {}}, &readout);
    // A region has no handles outside it, so one pixel of margin around the selection is enough to
    // skip.
    const RECT box = boxOf(isText, RECT{99, 59, 301, 201});
    ASSERT_LT(box.left, box.right) << "no readout drawn";
    EXPECT_GE(box.top, 200 + 7) << show(box);
    EXPECT_LE(box.bottom, 200 + 40) << show(box);
}

TEST_F(PickerFrame, AKeptCanvasShowsWhatAFreshOneWould) {
    // Drag steps, a jump, a shrink into the hint band and back: after each,
    // the kept canvas (drawn only where things changed) matches a new one.
    const RECT steps[] = {{100, 50, 400, 250},  {104, 53, 404, 253}, {20, 20, 600, 330},
                          {250, 300, 330, 390}, {-30, -20, 90, 60},  {100, 50, 400, 250}};
    for (const RECT& r : steps) {
        renderSize(r);
        // A new canvas has no earlier frame to build on, so it is painted in full and serves as
        // the reference.
        OverlayCanvas fresh;
        ASSERT_TRUE(createOverlayCanvas(fresh, kW, kH));
        const Readout readout = sizeReadout(r);
        renderOverlay(
            fresh, sizePickerMarks(r), [&](PixelBuffer b) { paintSizePicker(b, r); },
            HintText{L"hint", {}}, &readout);
        const std::vector<uint32_t> kept(buffer().pixels, buffer().pixels + kW * kH);
        const std::vector<uint32_t> whole(fresh.pixels.pixels, fresh.pixels.pixels + kW * kH);
        // Compared inside EXPECT_TRUE, so that a failure names the step instead of printing pixel
        // vectors. The whole canvas counts, hint band and readout included.
        EXPECT_TRUE(kept == whole) << "after " << show(r);
    }
}

class PickerPaint : public ::testing::Test {
protected:
    static constexpr int kW = 400, kH = 300;
    // Starts from a value that is neither zero nor plain black, so that a pixel the paint passes
    // over shows up as unpainted.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kW * kH, 0x12345678);
    // Points into `pixels`, which must therefore be declared first and not be resized.
    PixelBuffer buffer{pixels.data(), kW, kH};
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kW + x]; }
};

// Follows the picture from the outside in: veil, interior, dashes, handles and the frame around
// the button. The points for interior and dashes are chosen clear of the handles, which are drawn
// over the edges.
TEST_F(PickerPaint, SizePickerVeilInteriorDashesHandlesAndButtonFrame) {
    const RECT r{50, 40, 350, 260}; // centre (200, 150)
    paintSizePicker(buffer, r);
    EXPECT_EQ(at(5, 5), kVeil);
    EXPECT_EQ(at(120, 80), kSizeInterior);
    // Dashes along the top row, counted from the left: 10 on, 5 off.
    EXPECT_EQ(at(50 + 9, 40), kBorder);
    // The pattern repeats every 15 pixels: offsets 0 to 9 are dash, 10 to 14 gap. So offset 40 = 2
    // * 15 + 10 opens a gap, and 45 = 3 * 15 opens a dash.
    EXPECT_EQ(at(50 + 10, 40), kSizeInterior) << "the first gap";
    EXPECT_EQ(at(50 + 14, 40), kSizeInterior);
    EXPECT_EQ(at(50 + 15, 40), kBorder) << "the second dash";
    EXPECT_EQ(at(50 + 40, 40), kSizeInterior);
    EXPECT_EQ(at(50 + 42, 259), kSizeInterior) << "bottom row gap";
    EXPECT_EQ(at(50 + 45, 259), kBorder) << "bottom row dash";
    // Columns count from the top in the same rhythm. The right column is 349, since the
    // rectangle's right side, 350, is exclusive.
    EXPECT_EQ(at(349, 40 + 30), kBorder) << "right column";
    EXPECT_EQ(at(349, 40 + 40), kSizeInterior) << "right column gap";
    // Handles: 14 x 14 from (x - 7, y - 7), white with a red-brown border.
    EXPECT_EQ(at(50 - 7, 40 - 7), kHandleBorder);
    // A handle covers offsets -7 to +6 from the corner. Its last pixel is border, the one before
    // it fill, and offset 7 is already the picker's interior.
    EXPECT_EQ(at(50 + 6, 40 + 6), kHandleBorder);
    EXPECT_EQ(at(50 + 5, 40 + 5), kHandleFill);
    EXPECT_EQ(at(50 + 7, 40 + 7), kSizeInterior);
    EXPECT_EQ(at(200, 260 - 1 + 5), kHandleFill) << "bottom middle handle";
    // Frame around the button area.
    EXPECT_EQ(at(200 - 57, 150), kButtonFrame);
    // The frame runs from 57 left of the centre to 56 right of it, as the right side is exclusive;
    // offset 57 on the right is interior again.
    EXPECT_EQ(at(200 + 56, 150 + 20), kButtonFrame);
    EXPECT_EQ(at(200 - 52, 150), kSizeInterior) << "inside the frame";
    EXPECT_EQ(at(200 + 57, 150), kSizeInterior);
}

TEST_F(PickerPaint, RegionPickerSelectionIsFullyTransparent) {
    paintRegionPicker(buffer, RECT{100, 100, 200, 180});
    EXPECT_EQ(at(0, 0), kVeil);
    EXPECT_EQ(at(150, 140), kRegionInterior);
    EXPECT_EQ(at(100, 100), kBorder);
    EXPECT_EQ(at(100 + 12, 100), kRegionInterior);
    EXPECT_EQ(at(110, 179), kRegionInterior) << "10 on, 5 off along the bottom row";
    // Offset 99 = 6 * 15 + 9 is the last pixel of a dash along the bottom row.
    EXPECT_EQ(at(199, 179), kBorder);
    EXPECT_EQ(at(150, 150 + 40), kVeil);
    // Painting over the earlier selection must also clear it: with an empty rectangle nothing but
    // veil remains, even on the line where its sides would be.
    paintRegionPicker(buffer, RECT{10, 10, 10, 50});
    EXPECT_EQ(at(10, 20), kVeil) << "an empty selection is only veil";
}

// The window the region is for, outlined from the start; the selection is
// drawn over the outline where the two cross.
TEST_F(PickerPaint, RegionPickerOutlinesTheWindow) {
    // The empty first rectangle means that nothing is selected yet, so only the outline and the
    // veil show.
    paintRegionPicker(buffer, RECT{0, 0, 0, 0}, RECT{50, 40, 250, 200});
    EXPECT_EQ(at(50, 40), kWindowOutline);
    EXPECT_EQ(at(249, 120), kWindowOutline) << "the right column";
    EXPECT_EQ(at(120, 199), kWindowOutline) << "the bottom row";
    EXPECT_EQ(at(120, 120), kVeil) << "only the outline: the window stays veiled";
    EXPECT_EQ(at(251, 120), kVeil);
    // (150, 199) is on the window's bottom row but inside the selection, so the outline gives way
    // there. (60, 199) is on the same row, left of the selection, and keeps it.
    paintRegionPicker(buffer, RECT{100, 100, 300, 250}, RECT{50, 40, 250, 200});
    EXPECT_EQ(at(150, 199), kRegionInterior) << "the selection shows what is under it";
    EXPECT_EQ(at(60, 199), kWindowOutline);
}

// Enter is offered while there is a region to keep: the rule's, or one being dragged.
TEST(RegionPicker, HintOffersEnterOnlyWithARegionToKeep) {
    RegionPickerState state;
    state.hintKeep = L"keep";
    state.hintNew = L"new";
    EXPECT_EQ(regionHint(state), L"new");
    state.anchor = POINT{10, 10};
    // Both points have x = 10, so the dragged rectangle has a height of 30 but no width and does
    // not count as a region.
    state.current = POINT{10, 40};
    EXPECT_EQ(regionHint(state), L"new") << "no width: nothing to keep";
    state.current = POINT{60, 40};
    EXPECT_EQ(regionHint(state), L"keep");
}

// At 144 DPI (150 %) the handles, the grips, the button and its frame, the
// hint band and its text are half as large again as at 96.
TEST_F(PickerPaint, SizesScaleWithTheDpi) {
    const PickerMetrics at96 = pickerMetrics(96), at144 = pickerMetrics(144);
    // At 96 DPI scaling must change nothing, so the result has to agree with the unscaled
    // constants.
    EXPECT_EQ(at96.grip, kPickerMetrics96.grip);
    EXPECT_EQ(at96.hintFont, 16);
    const struct {
        const char* what;
        int small, large;
    } lengths[] = {{"grip", at96.grip, at144.grip},
                   {"button width", at96.buttonHalfWidth, at144.buttonHalfWidth},
                   {"button height", at96.buttonHalfHeight, at144.buttonHalfHeight},
                   {"button frame", at96.buttonFrame, at144.buttonFrame},
                   {"handle", at96.handleReach, at144.handleReach},
                   {"hint band", at96.bandTop, at144.bandTop},
                   {"hint text", at96.hintFont, at144.hintFont}};
    for (const auto& l : lengths) {
        // Lengths are whole pixels, so one and a half times an odd number can be off by half a
        // pixel.
        EXPECT_NEAR(l.large, l.small * 1.5, 0.5) << l.what;
    }
    // A handle as painted: the width of the top-left one, on a row above the
    // rectangle's dashed edge.
    const auto handleWidth = [&](const PickerMetrics& m) {
        // The buffer is painted over completely, so what an earlier call drew does not add to the
        // width.
        paintSizePicker(buffer, RECT{100, 100, 300, 250}, m);
        int width = 0;
        for (int x = 60; x < 140; ++x) {
            // Row 97 is 3 pixels above the rectangle, where there are handles but no dashes, and x
            // from 60 to 139 takes in the top left handle alone.
            width += (at(x, 97) == kHandleFill || at(x, 97) == kHandleBorder) ? 1 : 0;
        }
        return width;
    };
    const int small = handleWidth(at96), large = handleWidth(at144);
    EXPECT_EQ(small, 14);
    EXPECT_NEAR(large, small * 1.5, 1.0);
    // The point lies on the top edge, 28 pixels right of the corner. That is within the grip at
    // 144 DPI and outside it at 96, so the same point gives two answers.
    EXPECT_EQ(hitTestPicker(RECT{100, 100, 300, 250}, POINT{100 + 28, 100}, at144),
              PickerPart::TopLeft)
        << "grabbed within the larger grip";
    EXPECT_EQ(hitTestPicker(RECT{100, 100, 300, 250}, POINT{100 + 28, 100}, at96), PickerPart::Move)
        << "beyond the grip at 96 DPI: the body";
}

TEST_F(PickerPaint, ClippedToTheBuffer) {
    // The rectangle is far larger than the buffer on every side. The paint has to stay within the
    // vector's memory, and its edges, handles and button frame all fall outside.
    paintSizePicker(buffer, RECT{-100, -100, 1000, 1000});
    EXPECT_EQ(at(0, 0), kSizeInterior);
    // Only the pixels 0 to 2 of this selection are visible. Its right column and bottom row are at
    // 2, while the left and top edges are off the buffer, so (0, 0) is interior.
    paintRegionPicker(buffer, RECT{-5, -5, 3, 3});
    EXPECT_EQ(at(0, 0), kRegionInterior);
    EXPECT_EQ(at(0, 2), kBorder) << "counted from the first visible pixel";
    EXPECT_EQ(at(2, 0), kBorder);
}

TEST_F(PickerPaint, HintTextPixelsGetTheirAlphaBack) {
    paintRegionPicker(buffer, RECT{0, 0, 0, 0});
    // What GDI leaves where it drew white text: colour, alpha cleared.
    pixels[250 * kW + 10] = 0x00FFFFFF;
    pixels[250 * kW + 11] = 0x00404040;
    pixels[10 * kW + 10] = 0x00FFFFFF; // outside the band: left alone
    // Only rows 240 to 289 are treated, which is why the white pixel in row 10 keeps its alpha of
    // 0.
    restoreTextAlpha(buffer, RECT{0, 240, kW, 290});
    EXPECT_EQ(at(10, 250), 0xFFFFFFFFu);
    // Alpha rises with the brightness of the text, from 168 for black to 168 + 87 = 255 for white.
    // For 0x40 it is 168 + 87 * 64 / 255 = 168 + 21 = 189.
    EXPECT_EQ(at(11, 250) >> 24, 0xA8u + (87u * 0x40u) / 255u);
    EXPECT_EQ(at(12, 250), kVeil) << "the veil keeps its alpha";
    EXPECT_EQ(at(10, 10), 0x00FFFFFFu);
}

// A repaint of only repaintArea after a change must leave the same pixels as
// painting the new picture whole: marks too small would leave old handles,
// dashes or button frames behind.
TEST(PickerRepaint, OnlyTheChangedAreaGivesTheWholePicture) {
    constexpr int kW = 400, kH = 300;
    struct Case {
        const char* what;
        RECT before;
        RECT after;
    };
    const Case cases[] = {
        {"a drag by a few pixels", {50, 40, 350, 200}, {53, 42, 353, 202}},
        {"a jump across the screen", {10, 10, 60, 60}, {300, 200, 390, 260}},
        {"smaller than the button frame", {180, 130, 200, 140}, {185, 132, 205, 142}},
        {"shrunk: the old handles must go", {20, 20, 380, 280}, {150, 100, 250, 200}},
        {"half off the screen", {-40, -30, 60, 50}, {350, 260, 460, 340}},
        {"into the hint band", {100, 100, 200, 200}, {100, 220, 200, 270}},
        {"gone", {100, 100, 200, 200}, {0, 0, 0, 0}},
        {"from nothing", {0, 0, 0, 0}, {120, 80, 160, 120}},
    };
    using Paint = void (*)(PixelBuffer, const RECT&);
    using Marks = RECT (*)(const RECT&);
    // The region picker also with a window's outline, which every repaint keeps.
    const Paint regionWithOutline = [](PixelBuffer b, const RECT& selection) {
        // Fixes the outline, so that this variant has the same two parameters as the others and
        // fits the table of function pointers.
        paintRegionPicker(b, selection, RECT{50, 40, 250, 200});
    };
    const Paint region = [](PixelBuffer b, const RECT& selection) {
        paintRegionPicker(b, selection);
    };
    const Paint size = [](PixelBuffer b, const RECT& r) { paintSizePicker(b, r); };
    const Marks sizeMarks = [](const RECT& r) { return sizePickerMarks(r); };
    const std::pair<Paint, Marks> pickers[] = {
        {size, sizeMarks}, {region, regionPickerMarks}, {regionWithOutline, regionPickerMarks}};
    for (const auto& [paint, marks] : pickers) {
        for (const Case& c : cases) {
            // `kept` goes through both pictures and is repainted only in part; `whole` gets the
            // second picture alone, in full.
            std::vector<uint32_t> kept(kW * kH), whole(kW * kH);
            PixelBuffer keptBuffer{kept.data(), kW, kH};
            paint(keptBuffer, c.before);
            // Set only after the first picture has been painted without it. From here on the paint
            // may touch nothing outside the area that covers both the old and the new marks.
            keptBuffer.clip = repaintArea(marks(c.before), marks(c.after), kW, kH);
            paint(keptBuffer, c.after);
            paint(PixelBuffer{whole.data(), kW, kH}, c.after);
            EXPECT_EQ(kept, whole) << c.what << ", repainted " << show(keptBuffer.clip);
        }
    }
}

TEST(PickerRepaint, FirstPaintIsWholeAndTheHintBandIsRedrawnWhole) {
    // Without an earlier picture there is nothing to keep, so the marks are ignored and the whole
    // buffer is repainted.
    EXPECT_EQ(show(repaintArea(std::nullopt, RECT{10, 10, 20, 20}, 400, 300)), "0,0,400,300");
    EXPECT_EQ(show(repaintArea(RECT{10, 10, 20, 20}, RECT{30, 5, 40, 15}, 400, 300)), "10,5,40,20")
        << "away from the band: the two marks only";
    // The hint band of a buffer 300 high is 252..292. The two marks together reach down to 290, so
    // the area widens to the full width and to 292, while its top stays at 10.
    EXPECT_EQ(show(repaintArea(RECT{10, 10, 20, 20}, RECT{30, 280, 40, 290}, 400, 300)),
              "0,10,400,292")
        << "into the band: all of it, so that its text is drawn whole";
    // The two marks together span -50..450 by -50..30, and the part off the buffer is cut away.
    EXPECT_EQ(show(repaintArea(RECT{-50, -50, 20, 20}, RECT{390, 10, 450, 30}, 400, 300)),
              "0,0,400,30")
        << "within the buffer";
    EXPECT_EQ(show(repaintArea(RECT{0, 0, 0, 0}, RECT{0, 0, 0, 0}, 400, 300)), "0,0,0,0")
        << "nothing changed";
}

// The opacity panel beside its window:
//   +------------+ [panel]      right when there is room,
//   |   window   |              else left, below, above,
//   +------------+              else over the window's top right corner.
TEST(PlaceBeside, RightLeftBelowAboveThenOverTheCorner) {
    const RECT area{0, 0, 1280, 720};
    const SIZE panel{300, 120};
    struct Case {
        RECT window;
        RECT placed;
        const char* what;
    };
    // The gap is 6. Right of the first window the panel starts at 500 + 6 = 506. For the second it
    // would end at 1506, past 1280, so it goes left, to 900 - 6 - 300 = 594. In the third it fits
    // on the right but would end at y = 770, so it moves up to 600. Above the window ending at 700
    // it starts at 300 - 6 - 120 = 174.
    const Case cases[] = {
        {{100, 100, 500, 400}, {506, 100, 806, 220}, "right, top-aligned"},
        {{900, 100, 1200, 400}, {594, 100, 894, 220}, "left"},
        {{100, 650, 500, 700}, {506, 600, 806, 720}, "right, moved up into the area"},
        {{0, 100, 1280, 400}, {0, 406, 300, 526}, "below"},
        {{0, 300, 1280, 700}, {0, 174, 300, 294}, "above"},
        {{0, 0, 1280, 720}, {974, 6, 1274, 126}, "over the top right corner"},
        {{-500, -500, 2000, 2000}, {980, 0, 1280, 120}, "bigger than the area: kept inside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeBeside(c.window, panel, area, 6), c.placed) << c.what;
    }
    // The area need not start at 0. The panel goes to -800 + 6 = -794 and ends at -494, still left
    // of this monitor's right edge at 0.
    const RECT left{-1024, 0, 0, 768};
    EXPECT_EQ(placeBeside(RECT{-1000, 10, -800, 200}, panel, left, 6), (RECT{-794, 10, -494, 130}))
        << "a monitor left of the primary";
}

} // namespace
} // namespace tovalin

namespace tovalin {
namespace {

// Every hint of every language, measured in the overlay's own font at each
// DPI, against monitors from the smallest Windows allows up.
TEST(PickerHint, EveryHintFitsItsMonitorAndKeepsItsKeys) {
    const MessageId hints[] = {msg::MinimumSizePickerHint, msg::MaximumSizePickerHint,
                               msg::MoveRegionSizePickerHint, msg::RegionPickerHintKeep,
                               msg::RegionPickerHintNew};
    // One wide word with no space to break at, a title with ordinary spaces, and one so long that
    // it puts the most pressure on the line limit.
    const std::wstring titles[] = {
        std::wstring(64, L'W'),
        L"Quarterly report - final - reviewed by legal and finance - Spreadsheet Pro 2026",
        std::wstring(300, L'x')};
    for (const UINT dpi : {96u, 120u, 144u, 192u}) {
        OverlayCanvas canvas;
        // Set before the canvas is created, so that its font has the size for this DPI when the
        // texts are measured.
        canvas.metrics = pickerMetrics(dpi);
        // The canvas is only used for measuring, so its size does not matter.
        ASSERT_TRUE(createOverlayCanvas(canvas, 16, 16));
        const HDC dc = canvas.dc.get();
        // The same function is passed to hintLines() and used for the check below, so wrapping and
        // checking cannot disagree about a width.
        const auto width = [dc](std::wstring_view text) {
            SIZE size{0, 0};
            GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        };
        const RECT band0 = hintBand(100, 100, canvas.metrics);
        // Only the height of the band is used here. The division rounds down to whole lines: at 96
        // DPI the band is 40 high and the font 16, which gives 2.
        const int lineRoom = (band0.bottom - band0.top) / canvas.metrics.hintFont;
        for (const int monitorWidth : {1024, 1280, 1920}) {
            // 150 % and more on a 1024 px screen is below what Windows offers.
            if (dpi >= 144 && monitorWidth < 1280) {
                continue;
            }
            // The padding is taken off on both sides, so a line may not use the monitor's full
            // width.
            const int room = monitorWidth - 2 * canvas.metrics.readoutPadding;
            for (int language = 0; language < kLanguageCount; ++language) {
                for (const MessageId id : hints) {
                    const std::wstring pattern = catalogTextIn(static_cast<Language>(language), id);
                    const size_t at = pattern.find(L"{0}");
                    // ASSERT, because the checks below cut the pattern at this position and make
                    // no sense without the placeholder.
                    ASSERT_NE(at, std::wstring::npos);
                    for (const std::wstring& title : titles) {
                        const std::vector<std::wstring> lines =
                            hintLines(HintText{pattern, title}, room, width);
                        std::wstring whole;
                        for (const std::wstring& line : lines) {
                            EXPECT_LE(width(line), room) << dpi << " " << monitorWidth;
                            // Joins the lines again with one space for each break, so that the
                            // text can be compared with the unwrapped pattern.
                            whole += (whole.empty() ? L"" : L" ") + line;
                        }
                        const std::string where = std::to_string(dpi) + " dpi, " +
                                                  std::to_string(monitorWidth) + " px, language " +
                                                  std::to_string(language) + ", id " +
                                                  std::to_string(id);
                        EXPECT_LE(static_cast<int>(lines.size()), lineRoom) << where;
                        // Both sides of the title are whole (a wrap turns a space into a break).
                        EXPECT_EQ(whole.find(pattern.substr(0, at)), 0u) << where;
                        // The distance from the last match of the pattern's tail to the end must
                        // be the tail's own length, so the hint ends with it; the 3 is the length
                        // of "{0}". Together with the check above, this keeps the text on both
                        // sides whole, while the title itself may be shortened.
                        EXPECT_EQ(whole.size() - whole.rfind(pattern.substr(at + 3)),
                                  pattern.size() - at - 3)
                            << where;
                    }
                }
            }
        }
    }
}

TEST(PickerHint, TheBandIsOnTheMonitorOfThePicker) {
    // Two monitors in overlay coordinates: 1024 x 768 left, 1920 x 1080 right.
    struct Case {
        RECT monitor;
        std::string expected;
    } cases[] = {
        {RECT{0, 0, 1024, 768}, "0,720,1024,760"},
        {RECT{1024, 0, 2944, 1080}, "1024,1032,2944,1072"},
        {RECT{0, 0, 0, 0}, "0,1032,2944,1072"},         // none: the whole overlay
        {RECT{5000, 0, 6000, 100}, "0,1032,2944,1072"}, // off the overlay: the same
    };
    // The band runs from 48 to 8 pixels above the bottom edge: 720..760 on a height of 768,
    // 1032..1072 on 1080. A monitor that is empty or shares nothing with the overlay gives the
    // band of the whole 2944 x 1080 overlay.
    for (const Case& c : cases) {
        EXPECT_EQ(show(hintBandOn(c.monitor, 2944, 1080)), c.expected);
    }
}

TEST(PickerHint, TheSliderTipStaysOffTheButtonBelow) {
    const RECT work{0, 0, 1280, 720};
    const RECT slider{100, 300, 400, 330}, confirm{310, 336, 400, 362};
    struct Case {
        POINT cursor;
        RECT slider, below;
        POINT expected;
    } cases[] = {
        {{200, 315}, slider, confirm, {160, 278}},   // above, on the pointer
        {{5, 315}, slider, confirm, {0, 278}},       // kept on the work area
        {{1275, 315}, slider, confirm, {1200, 278}}, //
        {{200, 10}, RECT{100, 5, 400, 35}, RECT{310, 41, 400, 67}, {160, 69}}, // no room above
    };
    for (const Case& c : cases) {
        // Centred on the pointer, the tip starts at 200 - 40 = 160, and above the slider at 300 -
        // 2 - 20 = 278. Near the sides x is held between 0 and 1280 - 80 = 1200. With the slider
        // at y = 5 there is no room above, so the tip goes under the button, to 67 + 2 = 69.
        const POINT at = placeSliderTip(c.cursor, SIZE{80, 20}, c.slider, c.below, work, 2);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
        const RECT tip{at.x, at.y, at.x + 80, at.y + 20};
        RECT common;
        EXPECT_FALSE(IntersectRect(&common, &tip, &c.below)) << "the tip covers Confirm";
    }
}

} // namespace
} // namespace tovalin
