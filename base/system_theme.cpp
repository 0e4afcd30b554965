#include "base/system_theme.h"

#include "base/names.h"

#include <dwmapi.h>
#include <uxtheme.h>

namespace tovalin {
namespace {

constexpr DWORD kFirstBuildWithAppModes = 18362;
constexpr DWORD kFirstBuildWithAttribute20 = 18985;

using AllowDarkModeForWindowFn = BOOL(WINAPI*)(HWND, BOOL);
using SetPreferredAppModeFn = int(WINAPI*)(int);
using FlushMenuThemesFn = void(WINAPI*)();
using RefreshPolicyFn = void(WINAPI*)();

struct DarkModeApi {
    AllowDarkModeForWindowFn allowForWindow = nullptr;
    SetPreferredAppModeFn setAppMode = nullptr;
    FlushMenuThemesFn flushMenus = nullptr;
    RefreshPolicyFn refreshPolicy = nullptr;
};

template <typename Fn> Fn ordinal(HMODULE module, WORD number) {
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(number))));
}

const DarkModeApi& darkModeApi() {
    static const DarkModeApi api = [] {
        DarkModeApi found;
        if (!darkModeOrdinalsUsable(windowsBuild())) {
            return found;
        }
        // Loaded for the process's life: the menus and windows use it until exit.
        const HMODULE uxtheme =
            LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!uxtheme) {
            return found;
        }
        found.allowForWindow = ordinal<AllowDarkModeForWindowFn>(uxtheme, 133);
        found.setAppMode = ordinal<SetPreferredAppModeFn>(uxtheme, 135);
        found.flushMenus = ordinal<FlushMenuThemesFn>(uxtheme, 136);
        found.refreshPolicy = ordinal<RefreshPolicyFn>(uxtheme, 104);
        return found;
    }();
    return api;
}

} // namespace

std::optional<DWORD> readPersonalizeValue(const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, names::kThemeKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

bool isDarkValue(std::optional<DWORD> usesLightTheme) {
    return usesLightTheme && *usesLightTheme == 0;
}

bool systemUsesDarkMode() {
    return isDarkValue(readPersonalizeValue(names::kSystemThemeValue));
}

bool highContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

DWORD windowsBuild() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    // GetVersionEx answers what the manifest allows; the kernel's answer is the build itself.
    const auto getVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!getVersion || getVersion(&version) != 0) {
        return 0;
    }
    return version.dwMajorVersion >= 10 ? version.dwBuildNumber : 0;
}

bool darkModeOrdinalsUsable(DWORD build) {
    return build >= kFirstBuildWithAppModes;
}

DWORD immersiveDarkModeAttribute(DWORD build) {
    return build >= kFirstBuildWithAttribute20 ? 20 : 19;
}

bool setPreferredAppMode(AppMode mode) {
    const DarkModeApi& api = darkModeApi();
    if (!api.setAppMode) {
        return false;
    }
    api.setAppMode(static_cast<int>(mode));
    return true;
}

bool flushMenuThemes() {
    const DarkModeApi& api = darkModeApi();
    if (!api.flushMenus) {
        return false;
    }
    api.flushMenus();
    return true;
}

bool allowDarkModeForWindow(HWND window, bool allow) {
    const DarkModeApi& api = darkModeApi();
    // uxtheme caches the mode it read last; a switch while running needs a fresh read.
    if (api.refreshPolicy) {
        api.refreshPolicy();
    }
    return api.allowForWindow && api.allowForWindow(window, allow ? TRUE : FALSE);
}

bool systemDrawsDarkMenus() {
    const DarkModeApi& api = darkModeApi();
    return api.setAppMode && api.flushMenus && IsAppThemed();
}

void setDarkTitleBar(HWND window, bool dark) {
    const BOOL value = dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, immersiveDarkModeAttribute(windowsBuild()), &value,
                          sizeof(value));
}

} // namespace tovalin
