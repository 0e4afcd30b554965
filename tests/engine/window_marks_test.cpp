// The marks this program leaves on other programs' windows, as plain values.
#include "engine/window_marks.h"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

TEST(WindowMarks, AnOpacityMarkIsOneValueThatReadsBackWhole) {
    const OpacityMark marks[] = {
        {},
        {{0, 255, 0}, 153, LWA_ALPHA},         // layered here
        {{0, 200, LWA_ALPHA}, 128, LWA_ALPHA}, // its own alpha under ours
        {{0xFFFFFF, 0, LWA_COLORKEY | LWA_ALPHA}, 0, LWA_COLORKEY | LWA_ALPHA}, // every bit
        {{0x123456, 1, LWA_COLORKEY}, 254, LWA_ALPHA | LWA_COLORKEY},
    };
    for (const OpacityMark& mark : marks) {
        const uintptr_t value = encodeOpacityMark(mark);
        EXPECT_NE(value, 0u) << "0 would read as no mark";
        EXPECT_EQ(decodeOpacityMark(value), mark) << std::hex << value;
    }
    // Values no mark gives: none, or a pointer-like number.
    EXPECT_FALSE(decodeOpacityMark(0));
    EXPECT_FALSE(decodeOpacityMark(0x7FF612345670));
    EXPECT_FALSE(decodeOpacityMark(0x00000001000000E1));
}

TEST(WindowMarks, OnlyWhatStillShowsThisProgramsValuesIsGivenBack) {
    const OpacityMark added{{}, 153, LWA_ALPHA};
    const OpacityMark own{{0, 200, LWA_ALPHA}, 128, LWA_ALPHA};
    const OpacityMark keyed{{0x00FF00, 255, LWA_COLORKEY}, 128, LWA_ALPHA | LWA_COLORKEY};
    const LayeredAttributes at153{0, 153, LWA_ALPHA};
    const LayeredAttributes at128{0, 128, LWA_ALPHA};
    const LayeredAttributes at201{0, 201, LWA_ALPHA};
    constexpr DWORD layered = WS_EX_LAYERED;
    struct Case {
        const char* what;
        WindowMarks marks;
        MarkedWindowState now;
        GiveBack expected;
    };
    const Case cases[] = {
        {"pinned here, still topmost", {.topmost = true}, {.topmost = true}, {.dropTopmost = true}},
        {"pinned here, its program let go", {.topmost = true}, {}, {}},
        {"layered here, at our alpha",
         {.addedExStyle = layered, .opacity = added},
         {.exStyle = layered, .layered = at153},
         {.removeExStyle = layered}},
        {"layered here, nothing written yet",
         {.addedExStyle = layered, .opacity = OpacityMark{}},
         {.exStyle = layered},
         {.removeExStyle = layered}},
        {"layered here, its program set 201 since: the style is its own",
         {.addedExStyle = layered, .opacity = added},
         {.exStyle = layered, .layered = at201},
         {}},
        {"layered here, its program dropped the style",
         {.addedExStyle = layered, .opacity = added},
         {},
         {}},
        {"its own 200 under ours",
         {.opacity = own},
         {.exStyle = layered, .layered = at128},
         {.restoreLayered = LayeredAttributes{0, 200, LWA_ALPHA}}},
        {"its own 200, which it changed since",
         {.opacity = own},
         {.exStyle = layered, .layered = at201},
         {}},
        {"its colour key kept under our alpha",
         {.opacity = keyed},
         {.exStyle = layered,
          .layered = LayeredAttributes{0x00FF00, 128, LWA_ALPHA | LWA_COLORKEY}},
         {.restoreLayered = LayeredAttributes{0x00FF00, 255, LWA_COLORKEY}}},
        {"another key since",
         {.opacity = keyed},
         {.exStyle = layered,
          .layered = LayeredAttributes{0x0000FF, 128, LWA_ALPHA | LWA_COLORKEY}},
         {}},
        {"a bit of another feature, still set",
         {.addedExStyle = WS_EX_TRANSPARENT},
         {.exStyle = WS_EX_TRANSPARENT | layered},
         {.removeExStyle = WS_EX_TRANSPARENT}},
        {"a bit its program took away", {.addedExStyle = WS_EX_TRANSPARENT}, {}, {}},
        {"everything at once",
         {.topmost = true, .addedExStyle = layered | WS_EX_TRANSPARENT, .opacity = added},
         {.topmost = true, .exStyle = layered | WS_EX_TRANSPARENT, .layered = at153},
         {.dropTopmost = true, .removeExStyle = layered | WS_EX_TRANSPARENT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GiveBack back = giveBackFor(c.marks, c.now);
        EXPECT_EQ(back.dropTopmost, c.expected.dropTopmost);
        EXPECT_EQ(back.removeExStyle, c.expected.removeExStyle);
        EXPECT_EQ(back.restoreLayered, c.expected.restoreLayered);
    }
}

} // namespace
} // namespace tovalin
