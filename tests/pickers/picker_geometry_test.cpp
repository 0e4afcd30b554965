#include "pickers/overlay.h"
#include "pickers/picker_geometry.h"
#include "rules/rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovalin {
namespace {

const RECT kScreen{0, 0, 1280, 720};

std::string show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST(PickerGeometry, MinimumSizeAndNormalisation) {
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
    for (const Case& c : cases) {
        EXPECT_EQ(show(normalizeInitialRect(c.initial, minimum, kScreen)), show(c.expected));
    }
}

TEST(PickerGeometry, HitTestParts) {
    const RECT r{100, 100, 500, 400}; // centre (300, 250)
    struct Case {
        POINT p;
        int part;
    };
    const Case cases[] = {
        {{300, 250}, kPartNone}, // the button area
        {{352, 266}, kPartNone}, // its corner, inclusive
        {{353, 250}, kPartMove},       {{100, 100}, kPartTopLeft},     {{500, 100}, kPartTopRight},
        {{100, 400}, kPartBottomLeft}, {{520, 420}, kPartBottomRight}, {{300, 80}, kPartTop},
        {{300, 400}, kPartBottom},     {{100, 250}, kPartLeft},        {{480, 270}, kPartRight},
        {{100, 180}, kPartMove}, // an edge away from its handle moves
        {{50, 50}, kPartNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitTestPicker(r, c.p), c.part) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(hitTestPicker(RECT{10, 10, 10, 50}, POINT{10, 20}), kPartNone) << "empty rectangle";
}

TEST(PickerGeometry, DraggingAndClamping) {
    const SIZE minimum{100, 72};
    const RECT start{100, 100, 400, 300};
    // The left handle dragged past the right edge stops at right - minimum.
    EXPECT_EQ(show(dragRect(kPartLeft, POINT{900, 200}, start, minimum, POINT{100, 200})),
              "300,100,400,300");
    EXPECT_EQ(show(dragRect(kPartBottomRight, POINT{600, 500}, start, minimum, POINT{400, 300})),
              "100,100,600,500");
    EXPECT_EQ(show(dragRect(kPartTop, POINT{0, 290}, start, minimum, POINT{250, 100})),
              "100,228,400,300");
    const RECT moved = dragRect(kPartMove, POINT{2000, 2000}, start, minimum, POINT{200, 200});
    EXPECT_EQ(show(clampRectToScreen(moved, kScreen, minimum)), "980,520,1280,720")
        << "dragged off the screen, the body stays on it";
    EXPECT_EQ(show(clampRectToScreen(RECT{-10, 0, 2000, 100}, kScreen, minimum)), "0,0,1280,100");
}

TEST(PickerGeometry, SelectionFromEitherCorner) {
    EXPECT_EQ(show(selectionRect(POINT{300, 200}, POINT{100, 50})), "100,50,300,200");
    EXPECT_EQ(show(selectionRect(POINT{100, 50}, POINT{300, 200})), "100,50,300,200");
    EXPECT_EQ(show(selectionRect(POINT{-1024, -10}, POINT{5, 5})), "-1024,-10,5,5");
}

class PickerPaint : public ::testing::Test {
protected:
    static constexpr int kW = 400, kH = 300;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kW * kH, 0x12345678);
    PixelBuffer buffer{pixels.data(), kW, kH};
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kW + x]; }
};

TEST_F(PickerPaint, SizePickerVeilInteriorDashesHandlesAndButtonFrame) {
    const RECT r{50, 40, 350, 260}; // centre (200, 150)
    paintSizePicker(buffer, r);
    EXPECT_EQ(at(5, 5), kVeil);
    EXPECT_EQ(at(120, 80), kSizeInterior);
    // Dashes along the top row, counted from the left: 10 on, 5 off.
    EXPECT_EQ(at(50 + 9, 40), kBorder);
    EXPECT_EQ(at(50 + 10, 40), kSizeInterior) << "the first gap";
    EXPECT_EQ(at(50 + 14, 40), kSizeInterior);
    EXPECT_EQ(at(50 + 15, 40), kBorder) << "the second dash";
    EXPECT_EQ(at(50 + 40, 40), kSizeInterior);
    EXPECT_EQ(at(50 + 42, 259), kSizeInterior) << "bottom row gap";
    EXPECT_EQ(at(50 + 45, 259), kBorder) << "bottom row dash";
    EXPECT_EQ(at(349, 40 + 30), kBorder) << "right column";
    EXPECT_EQ(at(349, 40 + 40), kSizeInterior) << "right column gap";
    // Handles: 14 x 14 from (x - 7, y - 7), white with a red-brown border.
    EXPECT_EQ(at(50 - 7, 40 - 7), kHandleBorder);
    EXPECT_EQ(at(50 + 6, 40 + 6), kHandleBorder);
    EXPECT_EQ(at(50 + 5, 40 + 5), kHandleFill);
    EXPECT_EQ(at(50 + 7, 40 + 7), kSizeInterior);
    EXPECT_EQ(at(200, 260 - 1 + 5), kHandleFill) << "bottom middle handle";
    // Frame around the button area.
    EXPECT_EQ(at(200 - 57, 150), kButtonFrame);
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
    EXPECT_EQ(at(199, 179), kBorder);
    EXPECT_EQ(at(150, 150 + 40), kVeil);
    paintRegionPicker(buffer, RECT{10, 10, 10, 50});
    EXPECT_EQ(at(10, 20), kVeil) << "an empty selection is only veil";
}

TEST_F(PickerPaint, ClippedToTheBuffer) {
    paintSizePicker(buffer, RECT{-100, -100, 1000, 1000});
    EXPECT_EQ(at(0, 0), kSizeInterior);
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
    restoreTextAlpha(buffer, RECT{0, 240, kW, 290});
    EXPECT_EQ(at(10, 250), 0xFFFFFFFFu);
    EXPECT_EQ(at(11, 250) >> 24, 0xA8u + (87u * 0x40u) / 255u);
    EXPECT_EQ(at(12, 250), kVeil) << "the veil keeps its alpha";
    EXPECT_EQ(at(10, 10), 0x00FFFFFFu);
}

} // namespace
} // namespace tovalin
