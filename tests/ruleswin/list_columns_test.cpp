/*
 * Checks two sizing calculations on plain numbers, with no list or window created: how wide
 * columns become to fit their headings, and how wide a window starts out for its columns.
 */
#include "ruleswin/list_columns.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovalin {
namespace {

// A heading wider than its column widens it by the header's margins, scaled
// with the DPI; a column wide enough keeps its width.
TEST(ListColumns, EachColumnFitsItsHeading) {
    struct Case {
        const char* what;
        UINT dpi;
        std::vector<int> widths, headings, expected;
    };
    // The margin is 16 pixels at 96 DPI, so 120 needs 136, while 54 fits 70 exactly. At 144 DPI it
    // grows to 24, and 180 needs 204.
    const Case cases[] = {
        {"headings that fit", 96, {190, 70, 85}, {40, 54, 69}, {190, 70, 85}},
        {"longer headings", 96, {190, 70, 85}, {40, 120, 70}, {190, 136, 86}},
        {"at 144 DPI", 144, {285, 105}, {60, 180}, {285, 204}},
        {"no heading measured", 96, {190, 70}, {}, {190, 70}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fittedColumnWidths(c.widths, c.headings, c.dpi), c.expected) << c.what;
    }
}

TEST(ListColumns, TheWindowShowsEveryColumnWhereThereIsRoom) {
    struct Case {
        const char* what;
        int least, columns, chrome, room, expected;
    };
    // The larger of the least width and columns plus chrome, cut to the room: 1150 + 180 = 1330
    // exceeds 1120, but a room of 1024 wins.
    const Case cases[] = {
        {"columns that fit in the least width", 1120, 800, 180, 1280, 1120},
        {"wider columns", 1120, 1150, 180, 1920, 1330},
        {"a screen too small for them", 1120, 1150, 180, 1024, 1024},
        {"a screen smaller than the least width", 1120, 800, 180, 1000, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultWindowWidth(c.least, c.columns, c.chrome, c.room), c.expected) << c.what;
    }
}

} // namespace
} // namespace tovalin
