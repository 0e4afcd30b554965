#pragma once

// Texts that are never translated: window classes, file and folder names,
// kernel object names, registry paths, switches.
namespace tovalin::names {

inline constexpr wchar_t kMainWindowClass[] = L"TovalinHiddenWindow";
inline constexpr wchar_t kAboutWindowClass[] = L"TovalinAboutDialog";
inline constexpr wchar_t kSizePickerClass[] = L"TovalinSizePicker";
inline constexpr wchar_t kRegionPickerClass[] = L"TovalinRegionPicker";
inline constexpr wchar_t kOpacityPickerClass[] = L"TovalinOpacityPicker";
inline constexpr wchar_t kSessionWindowClass[] = L"TovalinSessionWindow";
inline constexpr wchar_t kBorderFrameClass[] = L"TovalinBorderFrame";

inline constexpr wchar_t kSingleInstanceMutex[] = L"Local\\Tovalin_SingleInstance";
inline constexpr wchar_t kLanguageVariable[] = L"TOVALIN_LANG";

inline constexpr wchar_t kSettingsFolderName[] = L"Tovalin";
inline constexpr wchar_t kSettingsFileName[] = L"config.txt";
inline constexpr wchar_t kFailureLogName[] = L"tovalin.log";
inline constexpr wchar_t kOldFailureLogName[] = L"tovalin.old.log";
inline constexpr wchar_t kStartupShortcutName[] = L"Tovalin.lnk";
inline constexpr wchar_t kNotepadName[] = L"notepad.exe";

inline constexpr wchar_t kSwitchInstallStartup[] = L"--install-startup";
inline constexpr wchar_t kSwitchRemoveStartup[] = L"--remove-startup";
inline constexpr wchar_t kSwitchRemoveData[] = L"--remove-data";

inline constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr wchar_t kThemeValue[] = L"AppsUseLightTheme";
inline constexpr wchar_t kSystemThemeValue[] = L"SystemUsesLightTheme";

} // namespace tovalin::names
