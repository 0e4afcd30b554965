// What a save has to say beyond a command's outcome: editors that show
// config.txt, the ANSI copy, lines another program's save dropped.
#include "menu/save_notes.h"

#include "l10n/catalog.h"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

TEST(SaveNotes, EditorTitlesAreThoseThatNameTheFile) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"config.txt - Notepad", true},
        {L"*config.txt - Notepad", true},
        {L"CONFIG.TXT - Editor", true},
        {L"config.txt", true},
        {L"config.txt.ansi - Notepad", false},
        {L"config.txtx - Notepad", false},
        {L"my config.txt - Notepad", false},
        {L"Untitled - Notepad", false},
        {L"*", false},
        {L"", false},
    };
    for (const auto& [title, editor] : cases) {
        EXPECT_EQ(isSettingsEditorTitle(title), editor) << testing::PrintToString(title);
    }
}

// A fake window handle that no window has: closed, as far as IsWindow knows.
HWND fakeWindow(uintptr_t value) {
    return reinterpret_cast<HWND>(value);
}

TEST(SaveNotes, ACommandsBalloonSaysAllAndAChordsOnlyWhatIsNew) {
    const std::wstring editorLine =
        catalogFormat(msg::EditorHoldsSettings, std::wstring_view(L"notepad.exe"));
    const HWND editor = GetDesktopWindow(); // a window that stays
    SaveNotes notes;
    notes.editors = {SettingsEditor{editor, L"notepad.exe"}};
    notes.ansiCopyKept = true;
    EXPECT_EQ(takeSaveNoteLines(notes),
              std::wstring(catalogText(msg::AnsiCopyKept)) + L"\n" + editorLine);
    EXPECT_EQ(takeSaveNoteLines(notes), L"") << "said once";
    EXPECT_EQ(takePendingNotes(notes), std::nullopt);

    // A command with a balloon of its own always says it; one without, once per window.
    notes.editors = {SettingsEditor{editor, L"notepad.exe"}};
    EXPECT_EQ(takePendingNotes(notes), std::nullopt) << "already told of in a balloon";
    notes.editors = {SettingsEditor{editor, L"notepad.exe"}};
    EXPECT_EQ(takeSaveNoteLines(notes), editorLine);

    SaveNotes fresh;
    fresh.editors = {SettingsEditor{editor, L"notepad.exe"}};
    const std::optional<NotesBalloon> first = takePendingNotes(fresh);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->text, editorLine);
    EXPECT_FALSE(first->warning);
    fresh.editors = {SettingsEditor{editor, L"notepad.exe"}};
    EXPECT_EQ(takePendingNotes(fresh), std::nullopt);

    // A window that closed is forgotten: a new one with its handle is told again.
    fresh.warnedEditors.insert(fakeWindow(0x7ff0));
    (void)takePendingNotes(fresh);
    EXPECT_FALSE(fresh.warnedEditors.contains(fakeWindow(0x7ff0)));
    EXPECT_TRUE(fresh.warnedEditors.contains(editor));

    // Dropped lines: a warning that names them, a rule by its item's label.
    fresh.droppedLines = {L"Untitled - Notepad", L"Paint\t@notop\t800\t600", L"@enabled=0"};
    const std::optional<NotesBalloon> dropped = takePendingNotes(fresh);
    ASSERT_TRUE(dropped.has_value());
    EXPECT_TRUE(dropped->warning);
    EXPECT_EQ(dropped->text,
              catalogFormat(msg::LinesDroppedByOtherSave,
                            std::wstring_view(L"Untitled - Notepad, Paint, @enabled=0")));
    EXPECT_TRUE(fresh.droppedLines.empty());
}

} // namespace
} // namespace tovalin
