#pragma once

// The engine run inside the test process against windows of the testwin
// program, with a config.txt of its own: a pass is one direct call.
#include "engine/engine_context.h"
#include "engine/enforcement.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tovalin::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  (L"tovalin-engine-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
        engine.ownClassName = L"TovalinHiddenWindow";
        engine.settingsPath = (folder_ / L"config.txt").wstring();
        // Titles carry the test's name, so no other window can match.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info->test_suite_name()) + "." + info->name();
        tag = std::wstring(name.begin(), name.end());
    }
    void TearDown() override {
        windows.process.terminate();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Rule lines as a user would write them; the header is optional.
    void writeConfig(const std::string& lines) {
        ASSERT_TRUE(writeFileBytes(engine.settingsPath, lines));
    }
    std::string config() { return readFileBytes(engine.settingsPath); }
    // Test names are ASCII; the explicit cast keeps MSVC's /W4 quiet.
    std::string narrowTag() {
        std::string narrow;
        for (wchar_t c : tag) {
            narrow += static_cast<char>(c);
        }
        return narrow;
    }
    std::wstring title(const wchar_t* suffix) { return tag + L" " + suffix; }
    std::string titleUtf8(const char* suffix) { return narrowTag() + " " + suffix; }

    void open(const std::vector<WindowSpec>& specs) {
        windows = openTestWindows(specs);
        ASSERT_EQ(windows.windows.size(), specs.size());
    }
    RECT rect(size_t i) { return windowState(windows[i]).rect; }
    bool topmost(size_t i) { return windowState(windows[i]).topmost; }

    EngineContext engine;
    TestWindows windows;
    std::wstring tag;

private:
    std::filesystem::path folder_;
};

inline std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

} // namespace tovalin::test
