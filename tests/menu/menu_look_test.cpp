// How the owner-drawn items look per mode, state and DPI: the colour and size
// decisions as plain functions, and the real drawing into a bitmap.
#include "menu/features.h"
#include "menu/mark_glyphs.h"
#include "menu/menu_items.h"
#include "menu/menu_look.h"
#include "tests/support/harness.h"
#include "tests/support/own_menu_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tovalin {
namespace {

// System colour sets the menu meets: Windows' classic scheme, Wine's, and
// the two high-contrast schemes a user picks most.
struct SystemCase {
    const char* what;
    SystemMenuColours colours;
    bool highContrast;
};
const SystemCase kSystems[] = {
    {"Windows",
     {RGB(240, 240, 240), RGB(0, 0, 0), RGB(0, 120, 215), RGB(255, 255, 255), RGB(109, 109, 109)},
     false},
    {"Wine",
     {RGB(255, 255, 255), RGB(0, 0, 0), RGB(48, 150, 250), RGB(255, 255, 255), RGB(128, 128, 128)},
     false},
    {"High Contrast Black",
     {RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0), RGB(63, 242, 63)},
     true},
    {"High Contrast White",
     {RGB(255, 255, 255), RGB(0, 0, 0), RGB(55, 0, 110), RGB(255, 255, 255), RGB(96, 0, 0)},
     true},
};

TEST(MenuLook, HighContrastWinsOverTheDarkMode) {
    EXPECT_EQ(menuModeFor(false, false), MenuMode::Light);
    EXPECT_EQ(menuModeFor(false, true), MenuMode::Dark);
    EXPECT_EQ(menuModeFor(true, true), MenuMode::HighContrast);
    EXPECT_EQ(menuModeFor(true, false), MenuMode::HighContrast);
}

TEST(MenuLook, PalettesAreTheSystemColoursExceptTheOwnDark) {
    for (const SystemCase& system : kSystems) {
        SCOPED_TRACE(system.what);
        for (MenuMode mode : {MenuMode::Light, MenuMode::HighContrast}) {
            const MenuPalette p = menuPalette(mode, system.colours);
            EXPECT_EQ(p.background, system.colours.menu);
            EXPECT_EQ(p.text, system.colours.menuText);
            EXPECT_EQ(p.selectedBackground, system.colours.highlight);
            EXPECT_EQ(p.selectedText, system.colours.highlightText);
            EXPECT_EQ(p.grayText, system.colours.grayText);
        }
        const MenuPalette dark = menuPalette(MenuMode::Dark, system.colours);
        EXPECT_EQ(dark.background, RGB(43, 43, 43)) << "the dark menu is not the system's colours";
        EXPECT_GE(contrastRatio(dark.text, dark.background), 7.0);
        EXPECT_GE(contrastRatio(dark.selectedText, dark.selectedBackground), 7.0);
    }
}

// Every mark stands out from every background it is drawn on: light, dark and
// high contrast, normal and selected, over the system colours above and the
// light hot colours of the themes of Windows 10 and 11.
TEST(MenuLook, MarksStayVisibleOnEveryBackground) {
    struct Background {
        const char* what;
        MenuMode mode;
        bool selected;
        COLORREF background;
        COLORREF text;
    };
    std::vector<Background> backgrounds = {
        {"Windows 10 theme, hot", MenuMode::Light, true, RGB(145, 201, 247), RGB(0, 0, 0)},
        {"Windows 11 theme, hot", MenuMode::Light, true, RGB(240, 240, 240), RGB(0, 0, 0)},
    };
    for (const SystemCase& system : kSystems) {
        const MenuMode mode = system.highContrast ? MenuMode::HighContrast : MenuMode::Light;
        for (MenuMode m : {mode, system.highContrast ? mode : MenuMode::Dark}) {
            const MenuPalette p = menuPalette(m, system.colours);
            if (m != MenuMode::Light) { // a normal light item keeps the marks' own colours
                backgrounds.push_back({system.what, m, false, p.background, p.text});
            }
            backgrounds.push_back({system.what, m, true, p.selectedBackground, p.selectedText});
        }
    }
    for (const Background& b : backgrounds) {
        for (const FeatureInfo& info : kFeatures) {
            const COLORREF colour =
                markColour(info.glyph.shades, b.mode, b.selected, b.background, b.text);
            EXPECT_GE(contrastRatio(colour, b.background), kMarkContrast)
                << b.what << ", mode " << static_cast<int>(b.mode) << ", background 0x" << std::hex
                << b.background << ", feature " << static_cast<int>(info.feature);
            if (b.mode == MenuMode::HighContrast) {
                EXPECT_EQ(colour, b.text) << "high contrast: marks in the system's text colour";
            }
        }
    }
}

TEST(MenuLook, MarksKeepTheirOwnColoursOnANormalLightItem) {
    const struct {
        Feature feature;
        COLORREF colour;
    } own[] = {
        {Feature::AlwaysOnTop, RGB(22, 163, 74)},      {Feature::MinimumSize, RGB(37, 99, 180)},
        {Feature::MaximumSize, RGB(37, 99, 180)},      {Feature::MoveRegion, RGB(37, 99, 180)},
        {Feature::InitialPosition, RGB(124, 58, 237)}, {Feature::Opacity, RGB(71, 85, 105)}};
    for (const auto& c : own) {
        const MarkShades& shades = featureInfo(c.feature).glyph.shades;
        for (COLORREF menu : {RGB(255, 255, 255), RGB(240, 240, 240)}) {
            EXPECT_EQ(markColour(shades, MenuMode::Light, false, menu, RGB(0, 0, 0)), c.colour)
                << "on 0x" << std::hex << menu;
        }
        EXPECT_NE(markColour(shades, MenuMode::Dark, false, RGB(43, 43, 43), RGB(255, 255, 255)),
                  c.colour)
            << "dark mode takes a lighter shade";
    }
}

TEST(MenuLook, ItemFontIsTheSystemMenuFontAtTheDpi) {
    for (UINT dpi : {96u, 120u, 144u, 192u}) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        ASSERT_TRUE(
            SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi));
        const LOGFONTW plain = menuItemFont(false, dpi);
        EXPECT_EQ(plain.lfHeight, metrics.lfMenuFont.lfHeight) << dpi << " DPI";
        EXPECT_EQ(plain.lfWeight, metrics.lfMenuFont.lfWeight);
        EXPECT_STREQ(plain.lfFaceName, metrics.lfMenuFont.lfFaceName);
        const LOGFONTW bold = menuItemFont(true, dpi);
        EXPECT_EQ(bold.lfHeight, plain.lfHeight);
        EXPECT_EQ(bold.lfWeight, FW_BOLD);
    }
}

// The drawn extent of a mark: the bounding box of what is not the background.
std::optional<RECT> markExtent(const MarkGlyph& glyph, UINT dpi) {
    const int size = 64;
    test::Canvas32 canvas = test::makeCanvas32(size, size);
    if (!canvas.dc) {
        return std::nullopt;
    }
    RECT all{0, 0, size, size};
    FillRect(canvas.dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(canvas.dc.get(), TRANSPARENT);
    const int cx = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi);
    glyph.draw(canvas.dc.get(), all, cx, dpi, RGB(0, 0, 0));
    GdiFlush();
    std::optional<RECT> box;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((canvas.pixels[y * size + x] & 0xFFFFFF) != 0xFFFFFF) {
                if (!box) {
                    box = RECT{x, y, x + 1, y + 1};
                }
                box->left = std::min<LONG>(box->left, x);
                box->right = std::max<LONG>(box->right, x + 1);
                box->top = std::min<LONG>(box->top, y);
                box->bottom = std::max<LONG>(box->bottom, y + 1);
            }
        }
    }
    return box;
}

TEST(MenuLook, MarksScaleWithTheDpi) {
    for (const FeatureInfo& info : kFeatures) {
        SCOPED_TRACE(static_cast<int>(info.feature));
        const std::optional<RECT> at96 = markExtent(info.glyph, 96);
        const std::optional<RECT> at144 = markExtent(info.glyph, 144);
        ASSERT_TRUE(at96 && at144) << "nothing drawn";
        const double width96 = at96->right - at96->left, width144 = at144->right - at144->left;
        const double height96 = at96->bottom - at96->top, height144 = at144->bottom - at144->top;
        // Pens of 1 and 2 pixels and lengths rounded to whole pixels leave up to 3.
        EXPECT_NEAR(width144, width96 * 1.5, 3.0) << width96 << " -> " << width144;
        EXPECT_NEAR(height144, height96 * 1.5, 3.0) << height96 << " -> " << height144;
    }
    EXPECT_EQ(markPenWidth(96), 1);
    EXPECT_EQ(markPenWidth(144), 2);
    EXPECT_EQ(markPenWidth(192), 2);
}

// High contrast drawn for real: the item in the system's colours, the mark
// in the item's text colour, normal and selected. Wine cannot switch high
// contrast on, so the look is set here as an opening would set it.
TEST(MenuLook, HighContrastItemsDrawInTheSystemColours) {
    const SystemCase& black = kSystems[2];
    const test::OwnMenuState menuState;
    clearMenuItems();
    HMENU menu = CreatePopupMenu();
    appendOwnerDrawnItem(menu, 3000, L"Marked window", true, L"");
    MenuLook& look = menuItems().look;
    look.mode = MenuMode::HighContrast;
    look.palette = menuPalette(MenuMode::HighContrast, black.colours);
    const int width = 200, height = 24;
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "normal");
        test::Canvas32 canvas = test::makeCanvas32(width, height);
        ASSERT_TRUE(canvas.dc);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemID = 3000;
        item.itemData = 1;
        item.itemState = selected ? ODS_SELECTED : 0;
        item.hDC = canvas.dc.get();
        item.rcItem = RECT{0, 0, width, height};
        ASSERT_TRUE(drawMenuItem(item));
        GdiFlush();
        const COLORREF background = selected ? black.colours.highlight : black.colours.menu;
        const COLORREF text = selected ? black.colours.highlightText : black.colours.menuText;
        const auto colourAt = [&](int x, int y) {
            const uint32_t p = canvas.pixels[y * width + x];
            return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        };
        EXPECT_EQ(colourAt(width - 2, 1), background);
        int markPixels = 0;
        const int cx = menuCheckWidth();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < cx; ++x) {
                markPixels += colourAt(x, y) == text ? 1 : 0;
            }
        }
        EXPECT_GT(markPixels, 10) << "the mark is not in the text colour";
    }
    DestroyMenu(menu);
    clearMenuItems();
}

} // namespace
} // namespace tovalin
