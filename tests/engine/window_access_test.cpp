// Cloaked windows and windows of elevated programs, decided on values. Wine
// has neither: DwmGetWindowAttribute fails there, and it has no privilege
// isolation between processes, so the live reads only ever say "no" under it.
#include "engine/eligibility.h"
#include "engine/window_access.h"

#include <gtest/gtest.h>

#include <dwmapi.h>

namespace tovalin {
namespace {

TEST(Cloaking, AttributeValues) {
    struct Case {
        HRESULT result;
        DWORD value;
        bool cloaked;
    };
    const Case cases[] = {
        {S_OK, 0, false},
        {S_OK, DWM_CLOAKED_APP, true},            // a suspended store app
        {S_OK, DWM_CLOAKED_SHELL, true},          // on another virtual desktop
        {S_OK, DWM_CLOAKED_INHERITED, true},      // its owner is cloaked
        {E_NOTIMPL, 0, false},                    // no DWM: what Wine answers
        {E_INVALIDARG, DWM_CLOAKED_SHELL, false}, // a failed read's value means nothing
        {E_HANDLE, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cloakedFromAttribute(c.result, c.value), c.cloaked)
            << std::hex << c.result << " " << c.value;
    }
}

// The shell's own windows are no rule's, even "*"'s: by their class, and a
// core window by the program it belongs to (a store app's is a child window).
TEST(ShellWindows, ByClassAndForACoreWindowByProgram) {
    struct Case {
        const wchar_t* className;
        const wchar_t* program;
        bool shell;
    };
    const Case cases[] = {
        {L"Shell_TrayWnd", L"explorer.exe", true},
        {L"Shell_SecondaryTrayWnd", L"explorer.exe", true},
        {L"NotifyIconOverflowWindow", L"explorer.exe", true},
        {L"Progman", L"explorer.exe", true},
        {L"WorkerW", L"explorer.exe", true},
        {L"Windows.UI.Core.CoreWindow", L"StartMenuExperienceHost.exe", true},
        {L"Windows.UI.Core.CoreWindow", L"SearchHost.exe", true},
        {L"Windows.UI.Core.CoreWindow", L"textinputhost.EXE", true},
        {L"Windows.UI.Core.CoreWindow", L"ShellExperienceHost.exe", true},
        {L"Windows.UI.Core.CoreWindow", L"CalculatorApp.exe", false},
        {L"Windows.UI.Core.CoreWindow", L"", false}, // its program cannot be read
        {L"CabinetWClass", L"explorer.exe", false},  // a folder window is the user's
        {L"Notepad", L"notepad.exe", false},
    };
    for (const Case& c : cases) {
        int reads = 0;
        const ProgramNameReader program = [&] {
            ++reads;
            return std::wstring(c.program);
        };
        EXPECT_EQ(isShellWindowOf(c.className, program), c.shell)
            << std::wstring(c.className).size() << " " << std::wstring(c.program).size();
        EXPECT_LE(reads, std::wstring_view(c.className) == L"Windows.UI.Core.CoreWindow" ? 1 : 0)
            << "the program is read only for a core window";
    }
}

TEST(Cloaking, AnOrdinaryWindowIsNotCloaked) {
    HWND window = CreateWindowExW(0, L"STATIC", L"Cloaking test", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                  50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    DWORD value = 7;
    const HRESULT result = DwmGetWindowAttribute(window, DWMWA_CLOAKED, &value, sizeof(value));
    // Windows answers S_OK and 0; Wine fails the call, which counts as not cloaked.
    EXPECT_TRUE(FAILED(result) || value == 0) << std::hex << result << " " << value;
    EXPECT_FALSE(isCloakedWindow(window));
    DestroyWindow(window);
}

TEST(Shielding, ElevationAndIntegrity) {
    constexpr DWORD low = SECURITY_MANDATORY_LOW_RID;
    constexpr DWORD medium = SECURITY_MANDATORY_MEDIUM_RID;
    constexpr DWORD high = SECURITY_MANDATORY_HIGH_RID;
    constexpr DWORD system = SECURITY_MANDATORY_SYSTEM_RID;
    struct Case {
        ProcessPrivilege own;
        WindowOwnerAccess owner;
        bool shielded;
    };
    const Case cases[] = {
        {{false, medium}, {ProcessPrivilege{false, medium}, false}, false},
        {{false, medium}, {ProcessPrivilege{true, high}, false}, true},  // run as administrator
        {{false, medium}, {ProcessPrivilege{false, high}, false}, true}, // higher integrity
        {{false, medium}, {ProcessPrivilege{true, medium}, false}, true},
        {{false, medium}, {ProcessPrivilege{false, low}, false}, false}, // a sandboxed browser
        {{true, high}, {ProcessPrivilege{true, high}, false}, false},    // both as administrator
        {{true, high}, {ProcessPrivilege{false, medium}, false}, false},
        {{true, high}, {ProcessPrivilege{false, system}, false}, true},
        // The token of an elevated program cannot be opened by one that is not.
        {{false, medium}, {std::nullopt, true}, true},
        {{true, high}, {std::nullopt, true}, true},
        // Gone or unreadable for another reason: the window calls will tell.
        {{false, medium}, {std::nullopt, false}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isShieldedFrom(c.own, c.owner), c.shielded)
            << "own " << c.own.elevated << "/" << c.own.integrity << ", window's "
            << (c.owner.privilege ? c.owner.privilege->elevated : -1) << "/"
            << (c.owner.privilege ? c.owner.privilege->integrity : 0) << " denied "
            << c.owner.accessDenied;
    }
}

TEST(Shielding, ThisProgramsOwnWindowIsNotShielded) {
    HWND window = CreateWindowExW(0, L"STATIC", L"Shielding test", WS_POPUP, 0, 0, 50, 50, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    const WindowOwnerAccess access = readWindowOwnerAccess(window);
    EXPECT_TRUE(access.privilege.has_value());
    EXPECT_FALSE(access.accessDenied);
    EXPECT_FALSE(isShieldedWindow(window));
    DestroyWindow(window);
    EXPECT_FALSE(isShieldedWindow(window)) << "a window that is gone is not shielded";
}

} // namespace
} // namespace tovalin
