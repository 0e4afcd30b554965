// Both pickers run in this process, driven by real input from a second
// thread. Wine draws layered windows with on/off alpha, so the translucency is
// checked on the pixel buffer (picker_geometry_test), not on screenshots.
#include "base/virtual_screen.h"
#include "l10n/language.h"
#include "pickers/picker_state.h"
#include "pickers/region_picker.h"
#include "pickers/size_picker.h"
#include "rules/rule.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace tovalin::test {
namespace {

// Gives a picker result as text, so that a failed EXPECT_EQ prints coordinates. An empty optional
// becomes "none", which no rectangle can produce, so "ended without a result" and "returned a
// rectangle" stay apart.
std::string show(const std::optional<RECT>& r) {
    if (!r) {
        return "none";
    }
    return std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) +
           "," + std::to_string(r->bottom);
}

// Builds the failure message for the Confirm button check. It lists windows from the top of the
// z-order down, "+" for visible and "-" for hidden, and ends with the class of the window that a
// click at (500, 350) would hit.
std::string zOrderText() {
    std::string order;
    int n = 0;
    // At most six windows: that keeps the message short and ends the walk even if the z-order
    // changes during it.
    for (HWND w = GetTopWindow(nullptr); w && n < 6; w = GetWindow(w, GW_HWNDNEXT), ++n) {
        char name[64] = {};
        GetClassNameA(w, name, 64);
        RECT r{};
        GetWindowRect(w, &r);
        order += std::string(name) + (IsWindowVisible(w) ? "+" : "-") + std::to_string(r.left) +
                 "," + std::to_string(r.top) + " ";
    }
    char hit[64] = {};
    GetClassNameA(WindowFromPoint(POINT{500, 350}), hit, 64);
    return order + "hit " + hit;
}

void moveTo(int x, int y) {
    mouseMoveTo(x, y);
}
void press(int x, int y) {
    mouseDown(x, y);
}
void release(int x, int y) {
    mouseUp(x, y);
}

class Pickers : public ::testing::Test {
protected:
    // The variable is set first, because chooseLanguage() has to run with it in place. TearDown
    // deletes it, which is what the null value does, and chooses again, so the forced language
    // does not carry over into later tests.
    void SetUp() override {
        SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
        chooseLanguage();
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
        chooseLanguage();
    }
    // Runs the size picker while `drive` supplies the input. The result is written through a
    // reference to a local, so the picker must have returned by the time withOverlayInput() does.
    std::optional<RECT> sizePicker(const RECT& initial, const std::function<void()>& drive) {
        std::optional<RECT> result;
        withOverlayInput(
            L"TovalinSizePicker", [&] { result = runSizePicker(initial, nullptr); }, drive);
        return result;
    }
    // The same for the region picker. A nullopt `initial` starts it with nothing selected; a
    // rectangle starts it with a region that Enter can confirm.
    std::optional<RECT> regionPicker(std::optional<RECT> initial,
                                     const std::function<void()>& drive) {
        std::optional<RECT> result;
        withOverlayInput(
            L"TovalinRegionPicker",
            [&] { result = runRegionPicker(nullptr, RegionPickerView{.initial = initial}); },
            drive);
        return result;
    }
};

TEST_F(Pickers, SizePickerEnterEscAndTheConfirmButton) {
    const RECT initial{300, 200, 700, 500}; // centre (500, 350)
    EXPECT_EQ(show(sizePicker(initial, [] { pressKeys({VK_ESCAPE}); })), "none");
    EXPECT_EQ(show(sizePicker(initial,
                              [] {
                                  saveScreenshot(L"size-picker");
                                  pressKeys({VK_RETURN});
                              })),
              show(initial));
    EXPECT_EQ(show(sizePicker(initial,
                              [] {
                                  // The button is a window of its own, owned by the overlay;
                                  // once the pointer is on it, it must be above the overlay.
                                  moveTo(500, 350);
                                  // Asks the system which window lies under the pointer, because
                                  // that is the window that would receive the click.
                                  const auto buttonOnTop = [] {
                                      wchar_t name[32] = {};
                                      GetClassNameW(WindowFromPoint(POINT{500, 350}), name, 32);
                                      return lstrcmpiW(name, L"Button") == 0;
                                  };
                                  // The click must wait for this: pressed too early, it would land
                                  // on the overlay instead of the button. On a timeout the drive
                                  // still goes on to the click.
                                  EXPECT_TRUE(waitUntil(buttonOnTop, Milliseconds(3000)))
                                      << "the Confirm button is not on top: " << zOrderText();
                                  press(500, 350);
                                  release(500, 350);
                              })),
              show(initial))
        << "a click on Confirm returns the rectangle";
    // Three runs have ended by now, by Esc, Enter and the button, and the active flag must not
    // outlast them.
    EXPECT_FALSE(isSizePickerActive());
}

TEST_F(Pickers, SizePickerDragsAHandleAndTheBody) {
    const RECT initial{300, 200, 700, 500};
    EXPECT_EQ(show(sizePicker(initial,
                              [] {
                                  // (700, 500) is the bottom right corner. Dragging it by (100,
                                  // 60) moves only the right and bottom edges, to 800 and 560.
                                  moveTo(700, 500);
                                  press(700, 500);
                                  moveTo(760, 530);
                                  moveTo(800, 560);
                                  release(800, 560);
                                  pressKeys({VK_RETURN});
                              })),
              "300,200,800,560");
    EXPECT_EQ(show(sizePicker(initial,
                              [] {
                                  // (400, 250) is inside the rectangle, away from the handles and
                                  // the button, so the whole body moves by (50, 50) and stays 400
                                  // x 300.
                                  moveTo(400, 250);
                                  press(400, 250);
                                  moveTo(420, 270);
                                  moveTo(450, 300);
                                  release(450, 300);
                                  pressKeys({VK_RETURN});
                              })),
              "350,250,750,550");
    // Dragged by the body far off the right and bottom edges, whatever the screen.
    const RECT screen = screenBounds(readVirtualScreen());
    // Grabbed at (400, 250), the body would end 290 pixels past the right edge and 240 past the
    // bottom one. It must stop flush with both, still 400 x 300.
    const POINT beyond{screen.right - 10, screen.bottom - 10};
    EXPECT_EQ(show(sizePicker(initial,
                              [beyond] {
                                  moveTo(400, 250);
                                  press(400, 250);
                                  moveTo(beyond.x, beyond.y);
                                  release(beyond.x, beyond.y);
                                  pressKeys({VK_RETURN});
                              })),
              show(RECT{screen.right - 400, screen.bottom - 300, screen.right, screen.bottom}))
        << "the body stays on the screen";
}

TEST_F(Pickers, RegionPickerDragReleaseEnterAndEsc) {
    EXPECT_EQ(show(regionPicker(std::nullopt,
                                [] {
                                    moveTo(300, 250);
                                    press(300, 250);
                                    // With the anchor at (300, 250) the selection is now 200..300
                                    // by 150..250, so the pixel polled below, (250, 200), is in
                                    // its middle.
                                    moveTo(200, 150);
                                    // For the picture only: let the drawn selection reach the
                                    // screen.
                                    waitUntil(
                                        [] {
                                            HDC screen = GetDC(nullptr);
                                            const COLORREF pixel = GetPixel(screen, 250, 200);
                                            // The screen DC is given back on every poll, before
                                            // the pixel is judged.
                                            ReleaseDC(nullptr, screen);
                                            return pixel != RGB(0, 0, 0);
                                        },
                                        Milliseconds(1000));
                                    saveScreenshot(L"region-picker");
                                    moveTo(100, 100);
                                    // Releasing the button ends this picker with the selection; no
                                    // Enter follows.
                                    release(100, 100);
                                })),
              "100,100,300,250")
        << "from bottom-right to top-left";
    EXPECT_EQ(show(regionPicker(std::nullopt,
                                [] {
                                    moveTo(400, 400);
                                    press(400, 400);
                                    release(400, 400);
                                })),
              "none")
        << "a click without movement ends the picker with nothing";
    EXPECT_EQ(show(regionPicker(std::nullopt,
                                [] {
                                    pressKeys({VK_RETURN, VK_ESCAPE});
                                })),
              "none")
        << "Enter without a selection does nothing; Esc then ends it";
    const RECT initial{50, 60, 250, 160};
    // With a region given at the start, Enter alone returns it unchanged.
    EXPECT_EQ(show(regionPicker(initial, [] { pressKeys({VK_RETURN}); })), show(initial));
    EXPECT_FALSE(isRegionPickerActive());
}

// No input is driven here, so a picker that did start would wait for a user. The flags are set by
// hand to stand for a running picker, and the refused calls must return empty at once.
TEST_F(Pickers, NeitherStartsWhileAPickerRuns) {
    setSizePickerActive(true);
    EXPECT_FALSE(
        runRegionPicker(nullptr, RegionPickerView{.initial = RECT{0, 0, 10, 10}}).has_value());
    EXPECT_FALSE(runSizePicker(RECT{0, 0, 200, 200}, nullptr).has_value());
    // The flags belong to the process, so they are cleared again; left set, they would make later
    // pickers refuse to start.
    setSizePickerActive(false);
    setRegionPickerActive(true);
    EXPECT_FALSE(runSizePicker(RECT{0, 0, 200, 200}, nullptr).has_value());
    setRegionPickerActive(false);
}

} // namespace
} // namespace tovalin::test
