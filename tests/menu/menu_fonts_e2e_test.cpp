// Texts in Japanese and Korean draw real glyphs in the fonts the tray menu
// and the About window use, not the box of a missing glyph: the prefix needs
// a CJK font that Wine's font fallback finds.
#include "app/about_window.h"
#include "l10n/catalog.h"
#include "l10n/language.h"
#include "menu/command_ids.h"
#include "menu/features.h"
#include "menu/menu_items.h"
#include "tests/support/harness.h"
#include "tests/support/fresh_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tovalin::test {
namespace {

// Side of the square bitmap in pixels. Drawing starts at 4, 4, which leaves 44 pixels to the right
// and below for the glyph.
constexpr int kCell = 48;

// One character drawn black on white into a fresh bitmap; its pixels.
std::vector<uint32_t> drawCharacter(HFONT font, wchar_t c) {
    Canvas32 canvas = makeCanvas32(kCell, kCell);
    if (!canvas.dc) {
        // No canvas gives an empty result. Two such results compare equal, so the check in the
        // test that the box differs from a blank fails instead of passing unnoticed.
        return {};
    }
    const HDC dc = canvas.dc.get();
    // Declared after the canvas and so destroyed before it: the font leaves the device context
    // while that still exists, and the caller can delete the font later.
    const unique_select_object chosenFont = selectObject(dc, font);
    RECT all{0, 0, kCell, kCell};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 4, &c, 1);
    // GDI may batch its calls; without the flush the pixels read straight from memory could miss
    // the text.
    GdiFlush();
    return std::vector<uint32_t>(canvas.pixels, canvas.pixels + kCell * kCell);
}

std::set<wchar_t> nonAsciiCharacters(Language language, const std::vector<MessageId>& ids) {
    std::set<wchar_t> characters;
    for (MessageId id : ids) {
        for (const wchar_t* c = catalogTextIn(language, id); *c; ++c) {
            // ASCII is skipped because Latin fonts cover it. The set keeps one copy of a repeated
            // character, so it is drawn once per font.
            if (*c > 0x7F) {
                characters.insert(*c);
            }
        }
    }
    return characters;
}

// The label goes into failure messages; owned marks the handles the test has to delete at the end.
struct Font {
    const char* what;
    HFONT font;
    bool owned;
};

std::vector<Font> menuAndAboutFonts() {
    NONCLIENTMETRICSW metrics{};
    // The size must be filled in before the call, since Windows uses it to tell which version of
    // the structure it was given.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const UINT dpi = GetDpiForSystem();
    const LOGFONTW item = menuItemFont(false, dpi);
    const LOGFONTW bold = menuItemFont(true, dpi);
    return {
        {"the menu font", CreateFontIndirectW(&metrics.lfMenuFont), true},
        {"the owner-drawn item font", CreateFontIndirectW(&item), true},
        {"the bold item font", CreateFontIndirectW(&bold), true},
        {"the About window font", createUiFont(9, dpi), true},
    };
}

using MenuFonts = FreshSettingsTest;

TEST_F(MenuFonts, JapaneseAndKoreanTextsDrawGlyphsNotBoxes) {
    struct Case {
        Language language;
        const wchar_t* code;
        const wchar_t* screenshot;
        const wchar_t* window;
    };
    const Case cases[] = {
        {Language::Japanese, L"ja", L"tray-menu-ja", L"議事録.txt - メモ帳"},
        {Language::Korean, L"ko", L"tray-menu-ko", L"회의록.txt - 메모장"},
    };
    std::vector<Font> fonts = menuAndAboutFonts();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TOVALIN_LANG=" << c.code);
        std::vector<MessageId> ids = {msg::EnableFeatures,
                                      msg::OpenSettings,
                                      msg::ApplyNow,
                                      msg::StartWithWindows,
                                      msg::About,
                                      msg::Exit,
                                      msg::NoWindows,
                                      msg::ActivePrefix,
                                      msg::AboutTitle,
                                      msg::VersionLine,
                                      msg::Close,
                                      msg::RulesCommand,
                                      msg::RulesWindowTitle,
                                      msg::ColumnPattern,
                                      msg::ColumnProgram,
                                      msg::ButtonAdd,
                                      msg::PickWindow,
                                      msg::LabelMatches,
                                      msg::TooltipRuleOrder,
                                      msg::RuleChangedMeanwhile};
        for (const FeatureInfo& info : kFeatures) {
            ids.push_back(info.submenuTitle);
        }
        const std::set<wchar_t> characters = nonAsciiCharacters(c.language, ids);
        // Guards the loop below: if the catalog gave English texts, the set would be almost empty
        // and no box could be found.
        ASSERT_GT(characters.size(), 10u) << "the texts are not in that language";
        for (const Font& font : fonts) {
            ASSERT_TRUE(font.font) << font.what;
            // A private-use character no font has: what a missing glyph looks like.
            const std::vector<uint32_t> missing = drawCharacter(font.font, L'\xE000');
            // The method needs a visible box. If the font drew nothing for a missing glyph, the
            // missing character would look like a blank and the comparison below would prove
            // nothing.
            ASSERT_NE(missing, drawCharacter(font.font, L' ')) << font.what << " draws no box";
            std::wstring boxes;
            for (wchar_t ch : characters) {
                // Pixels equal to those of the private-use character mean that the font drew the
                // same box for this one.
                if (drawCharacter(font.font, ch) == missing) {
                    boxes += ch;
                }
            }
            EXPECT_TRUE(boxes.empty()) << font.what << " draws " << boxes.size() << " of "
                                       << characters.size() << " characters as boxes";
        }

        // The real menu in that language, for the eye and the README.
        TestWindows windows = openTestWindows({{c.window, 60, 60, 400, 300}});
        ASSERT_EQ(windows.windows.size(), 1u);
        // The language reaches the program through its environment at start, so each turn of the
        // loop starts it afresh and stops it at the end.
        tovalin = startTovalin(L"", (std::wstring(L"TOVALIN_LANG=") + c.code).c_str());
        ASSERT_TRUE(tovalin.window);
        postTrayRightClick(tovalin.window, POINT{420, 260});
        ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)))
            << "no menu after the tray callback";
        pressKeys({VK_DOWN, VK_DOWN, VK_RIGHT}); // the always-on-top submenu
        // #32768 is the window class of menus; the search starts behind the first open menu and so
        // finds a second one. The result is not checked: after three seconds at most the
        // screenshot is taken anyway.
        waitUntil([] { return FindWindowExW(nullptr, findOpenMenu(), L"#32768", nullptr); },
                  Milliseconds(3000));
        saveScreenshot(c.screenshot);
        // One Escape closes the submenu and the other the menu itself.
        pressKeys({VK_ESCAPE, VK_ESCAPE});
        EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(5000)));
        tovalin.stop();
    }
    // The fonts serve both languages, so they are deleted after the loop over the cases.
    for (const Font& font : fonts) {
        if (font.owned) {
            DeleteObject(font.font);
        }
    }
}

} // namespace
} // namespace tovalin::test
