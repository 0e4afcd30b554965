// The end-to-end tests need an interactive desktop (SendInput, the
// foreground window) and a taskbar tray; where there is none (a service
// session, a locked or disconnected one) they skip, saying why. On Windows
// itself they replace the running user's %APPDATA%\Tovalin and startup
// shortcut, so outside Wine they run only on a CI machine or when asked.
#include <windows.h>

#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovalin::test {
namespace {

bool environmentSet(const wchar_t* name) {
    wchar_t value[8] = {};
    return GetEnvironmentVariableW(name, value, 8) > 0 && value[0] != L'0';
}

std::optional<std::string> skipReason() {
    USEROBJECTFLAGS flags{};
    HWINSTA station = GetProcessWindowStation();
    if (!station ||
        !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof(flags), nullptr) ||
        !(flags.dwFlags & WSF_VISIBLE)) {
        return "no interactive desktop: this window station is not visible (a service session)";
    }
    HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    if (!input) {
        return "no interactive desktop: the input desktop cannot be opened (the session is "
               "locked or disconnected), so synthesized input reaches nothing";
    }
    CloseDesktop(input);
    if (!FindWindowW(L"Shell_TrayWnd", nullptr)) {
        return "no taskbar tray on this desktop (no Shell_TrayWnd window)";
    }
    if (!runningUnderWine() && !environmentSet(L"CI") &&
        !environmentSet(L"TOVALIN_E2E_ON_THIS_PROFILE")) {
        return "on Windows these tests replace this user's %APPDATA%\\Tovalin and startup "
               "shortcut: they run on CI (CI set) or with TOVALIN_E2E_ON_THIS_PROFILE=1";
    }
    return std::nullopt;
}

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (const std::optional<std::string> reason = skipReason()) {
            // Counted as skipped by CTest through this text (see tests/CMakeLists.txt).
            GTEST_SKIP() << "end-to-end tests skipped: " << *reason;
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kDesktop =
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

} // namespace
} // namespace tovalin::test
