/*
 * Turns what a save left in SaveNotes into text for the user. Two takers draw on the same notes:
 * takeSaveNoteLines adds lines to a balloon that is being shown anyway, while takePendingNotes
 * builds a balloon of its own and alone reports dropped lines. Both count on findEditorsAfterSave
 * having filled the editor list, and both record the editors they name in warnedEditors, which
 * only the pending balloon consults.
 */
#include "menu/save_notes.h"

#include "engine/eligibility.h"
#include "engine/engine_context.h"
#include "l10n/catalog.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"
#include "rules/pattern.h"
#include "rules/settings_format.h"

#include <shellapi.h>

#include <optional>

namespace tovalin {
namespace {

std::wstring editorLine(const SettingsEditor& editor) {
    std::wstring name = editor.program;
    if (name.empty()) {
        name = readWindowTitle(editor.window);
    }
    return catalogFormat(msg::EditorHoldsSettings, name);
}

void appendLine(std::wstring& text, std::wstring_view line) {
    if (!text.empty()) {
        text += L'\n';
    }
    text += line;
}

} // namespace

std::wstring takeSaveNoteLines(SaveNotes& notes) {
    std::wstring lines;
    if (notes.ansiCopyKept) {
        appendLine(lines, catalogText(msg::AnsiCopyKept));
        notes.ansiCopyKept = false;
    }
    for (const SettingsEditor& editor : notes.editors) {
        appendLine(lines, editorLine(editor));
        // Every editor is named here, even one told of before; the record keeps the pending
        // balloon silent about the same window.
        notes.warnedEditors.insert(editor.window);
    }
    notes.editors.clear();
    return lines;
}

std::optional<NotesBalloon> takePendingNotes(SaveNotes& notes) {
    NotesBalloon balloon;
    if (!notes.droppedLines.empty()) {
        balloon.text =
            catalogFormat(msg::LinesDroppedByOtherSave, describeLines(notes.droppedLines));
        balloon.warning = true;
        notes.droppedLines.clear();
    }
    if (notes.ansiCopyKept) {
        appendLine(balloon.text, catalogText(msg::AnsiCopyKept));
        notes.ansiCopyKept = false;
    }
    for (const SettingsEditor& editor : notes.editors) {
        // insert reports false for a window already in the set, so an editor that an earlier
        // balloon named is skipped.
        if (notes.warnedEditors.insert(editor.window).second) {
            appendLine(balloon.text, editorLine(editor));
        }
    }
    notes.editors.clear();
    // Windows closed since are forgotten; a new window of that handle is told again.
    std::erase_if(notes.warnedEditors, [](HWND window) { return !IsWindow(window); });
    if (balloon.text.empty()) {
        return std::nullopt;
    }
    return balloon;
}

std::wstring describeLines(const std::vector<std::wstring>& lines) {
    const VirtualScreen screen = readVirtualScreen();
    std::wstring text;
    for (const std::wstring& line : lines) {
        if (!text.empty()) {
            text += L", ";
        }
        // A line that does not parse as a rule still has to be recognizable, so its own text
        // stands in.
        const std::optional<Rule> rule = parseRuleLine(line, screen);
        text += rule ? ruleItemLabel(*rule) : std::wstring(trimWhiteSpace(line));
    }
    return text;
}

void findEditorsAfterSave(SaveNotes& notes, ProcessNameCache& names) {
    if (notes.saved) {
        notes.editors = findSettingsEditors(names);
        // Dropping the flag limits the search to one per save; the list then waits for a taker to
        // clear it.
        notes.saved = false;
    }
}

void showPendingSaveNotes() {
    EngineContext& engine = engineContext();
    findEditorsAfterSave(engine.saveNotes, engine.processNames);
    if (const std::optional<NotesBalloon> balloon = takePendingNotes(engine.saveNotes)) {
        // The take above emptied the editor and copy notes, so showMenuBalloon, which asks for
        // them too, does not repeat them.
        showMenuBalloon(balloon->text, balloon->warning ? NIIF_WARNING : NIIF_INFO);
    }
}

} // namespace tovalin
