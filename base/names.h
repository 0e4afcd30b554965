#pragma once

#include <string_view>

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
inline constexpr wchar_t kRulesWindowClass[] = L"TovalinRulesWindow";
inline constexpr wchar_t kRuleDialogClass[] = L"TovalinRuleDialog";
inline constexpr wchar_t kWindowFinderClass[] = L"TovalinWindowFinder";
inline constexpr wchar_t kFinderOutlineClass[] = L"TovalinFinderOutline";
// The program's windows without an owner that the rules, the menu and the pass
// leave alone, as they leave the main window (the others all have an owner).
inline constexpr const wchar_t* kOwnUnownedClasses[] = {kMainWindowClass, kRulesWindowClass};
[[nodiscard]] constexpr bool isOwnUnownedClass(std::wstring_view name) {
    for (std::wstring_view own : kOwnUnownedClasses) {
        if (name == own) {
            return true;
        }
    }
    return false;
}

// A store app's top-level window is a frame of ApplicationFrameHost.exe; the
// app's own process owns the core window inside it.
inline constexpr wchar_t kStoreAppFrameClass[] = L"ApplicationFrameWindow";
inline constexpr wchar_t kStoreAppCoreClass[] = L"Windows.UI.Core.CoreWindow";

// Window properties this program sets on other programs' windows.
inline constexpr wchar_t kTopmostMark[] = L"TovalinTopmost";
inline constexpr wchar_t kAddedExStyleMark[] = L"TovalinAddedExStyle";
inline constexpr wchar_t kOpacityMark[] = L"TovalinOpacity";

inline constexpr wchar_t kSingleInstanceMutex[] = L"Local\\Tovalin_SingleInstance";
inline constexpr wchar_t kLanguageVariable[] = L"TOVALIN_LANG";

inline constexpr wchar_t kSettingsFolderName[] = L"Tovalin";
inline constexpr wchar_t kSettingsFileName[] = L"config.txt";
inline constexpr wchar_t kFailureLogName[] = L"tovalin.log";
inline constexpr wchar_t kOldFailureLogName[] = L"tovalin.old.log";
// A save goes through this file beside the one it replaces.
inline constexpr wchar_t kTemporarySuffix[] = L".tmp";
inline constexpr wchar_t kSettingsTemporaryName[] = L"config.txt.tmp";
// An ANSI config.txt as it was before a save made it UTF-8.
inline constexpr wchar_t kAnsiCopySuffix[] = L".ansi";
inline constexpr wchar_t kAnsiCopyName[] = L"config.txt.ansi";
// Lines another program's save dropped, kept with the time.
inline constexpr wchar_t kLostLinesSuffix[] = L".lost";
inline constexpr wchar_t kLostLinesName[] = L"config.txt.lost";
// Where each window was on each set of monitors (@keep-places).
inline constexpr wchar_t kPlacesFileName[] = L"places.txt";
inline constexpr wchar_t kPlacesTemporaryName[] = L"places.txt.tmp";
// Where a places.txt that could not be read is set aside.
inline constexpr wchar_t kBrokenPlacesFileName[] = L"places.broken.txt";
// A file of this name (or a config.txt) beside tovalin.exe makes that folder
// Tovalin's folder: it runs portable and never touches %APPDATA%. The user's
// file, never written or removed by Tovalin.
inline constexpr wchar_t kPortableMarkerName[] = L"portable";
// Where the rules window was last, and the file a save of it goes through.
inline constexpr wchar_t kRulesWindowPlaceFileName[] = L"rules-window.txt";
inline constexpr wchar_t kRulesWindowPlaceTemporaryName[] = L"rules-window.txt.tmp";
// Every file Tovalin writes in its folder. In a portable folder --remove-data
// removes these and nothing else: add every new file here.
inline constexpr const wchar_t* kOwnFileNames[] = {kSettingsFileName,
                                                   kSettingsTemporaryName,
                                                   kAnsiCopyName,
                                                   kLostLinesName,
                                                   kFailureLogName,
                                                   kOldFailureLogName,
                                                   kRulesWindowPlaceFileName,
                                                   kRulesWindowPlaceTemporaryName,
                                                   kPlacesFileName,
                                                   kPlacesTemporaryName,
                                                   kBrokenPlacesFileName};
inline constexpr wchar_t kStartupShortcutName[] = L"Tovalin.lnk";
inline constexpr wchar_t kNotepadName[] = L"notepad.exe";

inline constexpr wchar_t kSwitchInstallStartup[] = L"--install-startup";
inline constexpr wchar_t kSwitchRemoveStartup[] = L"--remove-startup";
inline constexpr wchar_t kSwitchRemoveData[] = L"--remove-data";
inline constexpr wchar_t kSwitchHelp[] = L"--help";

// Commands to the running program: tovalin.exe VERB [WINDOW] [VALUE].
inline constexpr wchar_t kVerbPin[] = L"pin";
inline constexpr wchar_t kVerbUnpin[] = L"unpin";
inline constexpr wchar_t kVerbToggle[] = L"toggle";
inline constexpr wchar_t kVerbOpacity[] = L"opacity";
inline constexpr wchar_t kVerbApply[] = L"apply";
inline constexpr wchar_t kVerbEnable[] = L"enable";
inline constexpr wchar_t kVerbDisable[] = L"disable";
inline constexpr wchar_t kVerbReload[] = L"reload";
inline constexpr wchar_t kVerbExit[] = L"exit";
inline constexpr wchar_t kVerbList[] = L"list";
inline constexpr wchar_t kVerbThrough[] = L"through";
inline constexpr wchar_t kSelectorActive[] = L"--active";
inline constexpr wchar_t kSelectorTitle[] = L"--title";
inline constexpr wchar_t kSelectorExe[] = L"--exe";
inline constexpr wchar_t kSelectorHandle[] = L"--hwnd";
inline constexpr wchar_t kValueOff[] = L"off";
inline constexpr wchar_t kValueOn[] = L"on";
// The console companion beside tovalin.exe, and the window a command's answer comes to.
inline constexpr wchar_t kConsoleCompanionName[] = L"tovalin.com";
inline constexpr wchar_t kCommandReplyClass[] = L"TovalinCommandReply";

inline constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr wchar_t kThemeValue[] = L"AppsUseLightTheme";
inline constexpr wchar_t kSystemThemeValue[] = L"SystemUsesLightTheme";

} // namespace tovalin::names
