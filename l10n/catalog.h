/*
 * Names the rows of the message table and declares the functions that read it. A caller passes an
 * id from msg to catalogText for plain text in the current language, or to catalogFormat to have
 * {0} and {1} filled in. An id is a plain int that serves directly as a row number, so the
 * constants, the row order of the table and kMessageCount have to change together.
 */
#pragma once

#include "l10n/language.h"

#include <string>
#include <string_view>

namespace tovalin {

using MessageId = int;

// The number of rows, named or not, and one more than the highest id. It sizes the table and
// bounds the lookup. Raising it without adding the rows still compiles, but the entries left over
// are null pointers, and catalogText would return them.
inline constexpr int kMessageCount = 200;

// Ids that the program shows; the others are unused rows of the catalog.
namespace msg {
// The value is the row, so the order of these lines does not matter but the numbers do. Giving an
// id another number shows another message, with no error from the compiler.
inline constexpr MessageId ProductName = 0;
inline constexpr MessageId ShortcutDescription = 1;
inline constexpr MessageId EnableFeatures = 2;
inline constexpr MessageId MenuAlwaysOnTop = 3;
inline constexpr MessageId MenuMinimumSize = 4;
inline constexpr MessageId OpenSettings = 5;
inline constexpr MessageId ApplyNow = 6;
inline constexpr MessageId Exit = 7;
inline constexpr MessageId NoWindows = 8;
inline constexpr MessageId NoActiveWindow = 9;
inline constexpr MessageId ActivePrefix = 10;
inline constexpr MessageId CannotReadSize = 11;
inline constexpr MessageId CannotReadTitle = 12;
inline constexpr MessageId RuleLimitReached = 13;
inline constexpr MessageId MinimumSizeSet = 14;
inline constexpr MessageId MinimumSizeCleared = 15;
// The numbers jump from 15 to 38, then to 52 and from 58 to 71, because the rows between still
// take up space in the table. With 3 languages, for example, this id in column 1 is entry 38 * 3 +
// 1 = 115. Closing a gap means moving the rows of all later ids.
inline constexpr MessageId Close = 38;
inline constexpr MessageId About = 52;
inline constexpr MessageId StartWithWindows = 53;
inline constexpr MessageId StartupInstalled = 54;
inline constexpr MessageId StartupRemoved = 55;
inline constexpr MessageId StartupFailed = 56;
inline constexpr MessageId AboutTitle = 57;
inline constexpr MessageId VersionLine = 58;
inline constexpr MessageId MenuMoveRegion = 71;
inline constexpr MessageId MoveRegionSet = 72;
inline constexpr MessageId MoveRegionCleared = 73;
inline constexpr MessageId MoveRegionTooSmall = 74;
inline constexpr MessageId MoveRegionSaveFailed = 75;
inline constexpr MessageId MenuInitialPosition = 76;
inline constexpr MessageId InitialPositionSet = 77;
inline constexpr MessageId InitialPositionCleared = 78;
inline constexpr MessageId InitialPositionSaveFailed = 79;
inline constexpr MessageId MenuMaximumSize = 80;
inline constexpr MessageId MaximumSizeSet = 81;
inline constexpr MessageId MaximumSizeCleared = 82;
inline constexpr MessageId Confirm = 83;
inline constexpr MessageId SizePickerHint = 84;
inline constexpr MessageId RegionPickerHint = 85;
inline constexpr MessageId TooltipRegister = 86;
inline constexpr MessageId TooltipRemove = 87;
inline constexpr MessageId ElevatedWindowRuleSaved = 88;
inline constexpr MessageId TooltipShiftClickProgram = 89;
inline constexpr MessageId TooltipFeaturesOff = 90;
inline constexpr MessageId HotkeyTaken = 91;
// Far from MinimumSizeSet at 14, while MoveRegionSaveFailed is 3 after MoveRegionSet and
// OpacitySaveFailed 2 after OpacitySet. One id cannot be worked out from another by a fixed
// offset.
inline constexpr MessageId MinimumSizeSaveFailed = 92;
inline constexpr MessageId MaximumSizeSaveFailed = 93;
inline constexpr MessageId AlwaysOnTopSaveFailed = 94;
inline constexpr MessageId RemovalSaveFailed = 95;
inline constexpr MessageId MinimumSizePickerHint = 96;
inline constexpr MessageId MaximumSizePickerHint = 97;
inline constexpr MessageId MoveRegionSizePickerHint = 98;
inline constexpr MessageId RegionPickerHintKeep = 99;
inline constexpr MessageId RegionPickerHintNew = 100;
inline constexpr MessageId HotkeyReserved = 101;
inline constexpr MessageId TooltipPinnedByProgramRule = 102;
inline constexpr MessageId TooltipPinnedByRule = 103;
inline constexpr MessageId TooltipSetByProgramRule = 104;
inline constexpr MessageId TooltipSetByRule = 105;
inline constexpr MessageId StillPinnedByRule = 106;
inline constexpr MessageId StillSetByRule = 107;
inline constexpr MessageId MasterSwitchSaveFailed = 108;
inline constexpr MessageId MenuOpacity = 109;
inline constexpr MessageId OpacitySet = 110;
inline constexpr MessageId OpacityCleared = 111;
inline constexpr MessageId OpacitySaveFailed = 112;
inline constexpr MessageId OpacityPickerHint = 113;
inline constexpr MessageId OpacityPickerTooltip = 114;
inline constexpr MessageId OpacityPercent = 115;
inline constexpr MessageId TooltipDeleteRemoves = 116;
inline constexpr MessageId AlreadyRunning = 117;
inline constexpr MessageId CommandPinned = 118;
inline constexpr MessageId CommandUnpinned = 119;
inline constexpr MessageId CommandNoWindow = 120;
inline constexpr MessageId CommandManyWindows = 121;
inline constexpr MessageId CommandNotRunning = 122;
inline constexpr MessageId CommandBadArguments = 123;
inline constexpr MessageId CommandBusy = 124;
inline constexpr MessageId CommandElevated = 125;
inline constexpr MessageId CommandApplied = 126;
inline constexpr MessageId CommandFeaturesOn = 127;
inline constexpr MessageId CommandFeaturesOff = 128;
inline constexpr MessageId CommandReloaded = 129;
inline constexpr MessageId CommandExited = 130;
inline constexpr MessageId HelpText = 131;
inline constexpr MessageId RulesCommand = 132;
inline constexpr MessageId RulesWindowTitle = 133;
// The column ids are not one unbroken range: 143 is SettingsSection, and ColumnClickThrough is
// 194. A loop from the first to the last would pick up other messages.
inline constexpr MessageId ColumnPattern = 134;
inline constexpr MessageId ColumnProgram = 135;
inline constexpr MessageId ColumnWindows = 136;
inline constexpr MessageId ColumnAlwaysOnTop = 137;
inline constexpr MessageId ColumnMinimumSize = 138;
inline constexpr MessageId ColumnMaximumSize = 139;
inline constexpr MessageId ColumnMoveRegion = 140;
inline constexpr MessageId ColumnInitialPosition = 141;
inline constexpr MessageId ColumnOpacity = 142;
inline constexpr MessageId SettingsSection = 143;
inline constexpr MessageId ColumnValue = 144;
inline constexpr MessageId ButtonAdd = 145;
inline constexpr MessageId ButtonEdit = 146;
inline constexpr MessageId ButtonDuplicate = 147;
inline constexpr MessageId ButtonRemove = 148;
inline constexpr MessageId ButtonMoveUp = 149;
inline constexpr MessageId ButtonMoveDown = 150;
inline constexpr MessageId ButtonUndo = 151;
inline constexpr MessageId TooltipRuleOrder = 152;
inline constexpr MessageId NotApplied = 153;
inline constexpr MessageId DialogEditTitle = 154;
inline constexpr MessageId DialogAddTitle = 155;
inline constexpr MessageId LabelPattern = 156;
inline constexpr MessageId PickWindow = 157;
inline constexpr MessageId PickWindowTooltip = 158;
inline constexpr MessageId LabelProgram = 159;
inline constexpr MessageId LabelMatches = 160;
inline constexpr MessageId NoMatches = 161;
inline constexpr MessageId OutrankedFor = 162;
inline constexpr MessageId ChooseValue = 163;
inline constexpr MessageId FadeOption = 164;
inline constexpr MessageId ButtonSave = 165;
inline constexpr MessageId ButtonCancel = 166;
inline constexpr MessageId RefusePatternEmpty = 167;
inline constexpr MessageId RefusePatternTooLong = 168;
inline constexpr MessageId RefusePatternForm = 169;
inline constexpr MessageId RefuseReadBack = 170;
inline constexpr MessageId RefuseProgram = 171;
inline constexpr MessageId RefuseSize = 172;
inline constexpr MessageId RefuseCoordinate = 173;
inline constexpr MessageId RefuseRegion = 174;
inline constexpr MessageId RuleChangedMeanwhile = 175;
inline constexpr MessageId RuleGoneMeanwhile = 176;
inline constexpr MessageId RulesSaveFailed = 177;
inline constexpr MessageId AboutFolder = 178;
inline constexpr MessageId AboutPortableFolder = 179;
inline constexpr MessageId AboutOpenFolder = 180;
inline constexpr MessageId AboutOpenSettings = 181;
inline constexpr MessageId SettingsNotOpened = 182;
inline constexpr MessageId RuleItemLabel = 183;
inline constexpr MessageId TooltipRemoveFromRule = 184;
inline constexpr MessageId SettingsLinkBroken = 185;
inline constexpr MessageId AnsiCopyKept = 186;
inline constexpr MessageId EditorHoldsSettings = 187;
inline constexpr MessageId LinesDroppedByOtherSave = 188;
inline constexpr MessageId KeepWindowPlaces = 189;
inline constexpr MessageId KeepPlacesSaveFailed = 190;
inline constexpr MessageId PlacesFileSetAside = 191;
inline constexpr MessageId MenuClickThrough = 192;
inline constexpr MessageId ClickThroughSaveFailed = 193;
inline constexpr MessageId ColumnClickThrough = 194;
inline constexpr MessageId TooltipClickThroughPaused = 195;
inline constexpr MessageId CommandThroughOn = 196;
inline constexpr MessageId CommandThroughOff = 197;
inline constexpr MessageId TooltipSetOpacityFirst = 198;
// The last row. A new message takes 200, which also needs kMessageCount at 201 and a text in every
// language.
inline constexpr MessageId CommandSetOpacityFirst = 199;
} // namespace msg

// Row after row: id m in language l is entry m * kLanguageCount + l.
extern const wchar_t* const kMessageCatalog[kMessageCount * kLanguageCount];

// In the current language; never null, empty for an id outside the table.
[[nodiscard]] const wchar_t* catalogText(MessageId id);
// The pointer belongs to the table or to a constant empty string, so the caller must not free it.
[[nodiscard]] const wchar_t* catalogTextIn(Language language, MessageId id);

// Returns a new string and leaves the table's text as it is. An id outside the table gives an
// empty string, and a text without {0} comes back unchanged.
[[nodiscard]] std::wstring catalogFormat(MessageId id, std::wstring_view arg0);
// Fills {0} first and then {1} in the result, so a translation may use them in either order or
// more than once.
[[nodiscard]] std::wstring catalogFormat(MessageId id, std::wstring_view arg0,
                                         std::wstring_view arg1);

// Replaces every placeholder left to right; inserted text is not searched again.
[[nodiscard]] std::wstring replacePlaceholder(std::wstring text, std::wstring_view placeholder,
                                              std::wstring_view argument);

} // namespace tovalin
