// Opacity with the real tovalin.exe: the release at Exit and the @fade
// windows following the foreground between passes. Under Wine nothing is drawn
// translucent; the layered attributes are read back instead.
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace tovalin::test {
namespace {

constexpr WORD kExit = 1004;

class OpacityProgram : public ::testing::Test {
protected:
    void SetUp() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        tag = std::string(name);
        std::filesystem::create_directories(std::filesystem::path(settingsFolderPath()));
    }
    void TearDown() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
    }
    std::wstring title(const char* suffix) {
        const std::string t = tag + " " + suffix;
        return std::wstring(t.begin(), t.end());
    }
    void writeRules(const std::string& lines) {
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), formatRuleSet(RuleSet{}) + lines));
    }
    static bool becomes(HWND window, BYTE alpha) {
        return waitUntil([&] { return shownAtAlpha(window, alpha); }, Milliseconds(3000));
    }
    std::string tag;
};

TEST_F(OpacityProgram, ExitGivesEveryWindowBackWhatItHad) {
    writeRules(tag + " see\t@notop\t@opacity\t60\n");
    TestWindows windows = openTestWindows(
        {{title("see plain"), 10, 10, 200, 100}, {title("see own"), 20, 20, 200, 100}});
    ASSERT_EQ(windows.windows.size(), 2u);
    ASSERT_TRUE(layerItself(windows[1], 0, 230, LWA_ALPHA));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(becomes(windows[0], 153)) << layeredText(layeredState(windows[0]));
    ASSERT_TRUE(becomes(windows[1], 153)) << layeredText(layeredState(windows[1]));
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
    EXPECT_TRUE(notLayered(windows[0])) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(shownAtAlpha(windows[1], 230)) << layeredText(layeredState(windows[1]));
}

// The window in front is opaque, the other at its value; when the
// foreground moves, both follow without waiting for the file to be read.
TEST_F(OpacityProgram, FadeWindowsFollowTheForeground) {
    writeRules(tag + " fade\t@notop\t@fade\t30\n");
    TestWindows windows = openTestWindows(
        {{title("fade a"), 10, 10, 300, 200}, {title("fade b"), 600, 10, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    ASSERT_TRUE(placeCursor(1000, 600)); // over neither
    const auto inFront = [](HWND window) { return bringToFront(window); };
    ASSERT_TRUE(inFront(windows[0]));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(becomes(windows[1], 77)) << layeredText(layeredState(windows[1]));
    EXPECT_TRUE(notLayered(windows[0])) << layeredText(layeredState(windows[0]));

    ASSERT_TRUE(inFront(windows[1]));
    EXPECT_TRUE(becomes(windows[0], 77)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(becomes(windows[1], 255)) << layeredText(layeredState(windows[1]));
    ASSERT_TRUE(inFront(windows[0]));
    EXPECT_TRUE(becomes(windows[0], 255)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(becomes(windows[1], 77)) << layeredText(layeredState(windows[1]));
}

} // namespace
} // namespace tovalin::test
