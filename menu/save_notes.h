#pragma once

#include "engine/settings_editors.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// The lines a command's own balloon adds after a save: the ANSI copy kept,
// and every editor that shows config.txt. Taken: said once.
[[nodiscard]] std::wstring takeSaveNoteLines(SaveNotes& notes);
// What no command's balloon said: the editors not told of yet (once per
// editor window) and the lines another program's save dropped, in one
// balloon, a warning where lines were dropped. Nothing when all is said.
struct NotesBalloon {
    std::wstring text;
    bool warning = false;
};
[[nodiscard]] std::optional<NotesBalloon> takePendingNotes(SaveNotes& notes);
// How the dropped-lines warning names the lines: a rule by its item's label,
// another line as it reads.
[[nodiscard]] std::wstring describeLines(const std::vector<std::wstring>& lines);

// The editors that show config.txt now, looked for once after a save.
void findEditorsAfterSave(SaveNotes& notes, ProcessNameCache& names);
// The engine's notes, shown in a balloon of their own when one is due.
void showPendingSaveNotes();

} // namespace tovalin
