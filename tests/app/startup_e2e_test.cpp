#include "tests/support/harness.h"

#include <gtest/gtest.h>

namespace tovalin::test {
namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override { removeSettings(); }
    void TearDown() override { killProcessesNamed(L"tovalin.exe"); }
};

TEST_F(Startup, RunsWithAMessageOnlyMainWindow) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window) << "no TovalinHiddenWindow appeared";
    EXPECT_EQ(GetParent(tovalin.window), nullptr);
    EXPECT_FALSE(IsWindowVisible(tovalin.window));
    // Message-only windows are not top-level: EnumWindows never lists them.
    const auto windows = topLevelWindowsOfProcess(tovalin.process.id());
    EXPECT_TRUE(std::find(windows.begin(), windows.end(), tovalin.window) == windows.end());
    EXPECT_EQ(windowTitle(tovalin.window), L"Tovalin");
    EXPECT_FALSE(tovalin.process.waitForExit(Milliseconds(500)).has_value()) << "exited early";
}

TEST_F(Startup, SecondInstanceExitsAtOnceWithZero) {
    Tovalin first = startTovalin();
    ASSERT_TRUE(first.window);
    Process second = startProgram(L"tovalin.exe", L"");
    const std::optional<DWORD> code = second.waitForExit(Milliseconds(15000));
    ASSERT_TRUE(code.has_value()) << "the second instance kept running";
    EXPECT_EQ(*code, 0u);
    EXPECT_TRUE(first.process.running());
    EXPECT_EQ(findTovalinWindow(), first.window);
}

TEST_F(Startup, UnknownArgumentStartsANormalRun) {
    // --help prints the commands; a switch glued to other text or split is no switch.
    for (const wchar_t* arguments :
         {L"notes", L"--install --startup", L"x--remove-data", L"\"pin --active\""}) {
        Tovalin tovalin = startTovalin(arguments);
        EXPECT_TRUE(tovalin.window) << "no main window with an unknown argument";
        EXPECT_TRUE(tovalin.process.running());
        tovalin.stop();
    }
}

TEST_F(Startup, EndsWithZeroWhenTheMainWindowIsDestroyed) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    // WM_CLOSE reaches DefWindowProc, which destroys the window.
    ASSERT_TRUE(PostMessageW(tovalin.window, WM_CLOSE, 0, 0));
    const std::optional<DWORD> code = tovalin.process.waitForExit(Milliseconds(15000));
    ASSERT_TRUE(code.has_value()) << "still running after its window was destroyed";
    EXPECT_EQ(*code, 0u);
}

} // namespace
} // namespace tovalin::test
