#pragma once

#include "base/unique_resource.h"
#include "engine/place_keeper.h"
#include "engine/process_names.h"
#include "engine/settings_editors.h"
#include "engine/window_access.h"
#include "rules/rule.h"
#include "rules/settings_store.h"

#include <windows.h>

#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tovalin {

// What a window had before this program changed its opacity, and what it
// shows now.
struct OpacityHold {
    bool addedLayered = false; // WS_EX_LAYERED was added here, and goes again
    COLORREF colorKey = 0;     // otherwise its own layered attributes
    BYTE alpha = 255;
    DWORD flags = 0;
    BYTE shown = 255;
    // What this program wrote last (flags 0: nothing yet): anything else read
    // back was set by the window's program, and is its own from then on.
    BYTE writtenAlpha = 255;
    DWORD writtenFlags = 0;
    bool addedTransparent = false; // WS_EX_TRANSPARENT added here: clicks pass through
    bool passesClicks = false;     // through the window now, the style added here or its own
};

// Where the enforcement pass stands: running (also while it waits on another
// program's window), how many commands have run since the program started and
// since this pass did, and stopped for good at exit.
struct PassFlags {
    bool running = false;
    unsigned interruptions = 0;
    unsigned start = 0;
    bool stopped = false;

    // A command ran since this pass started, or passes have stopped: the
    // step that asks does not raise, move or restyle anything more.
    [[nodiscard]] bool interrupted() const {
        return stopped || (running && interruptions != start);
    }
};

// What the engine remembers of a window it pins.
struct PinnedWindow {
    // Topmost by its own program before this program first raised it: every
    // release leaves it as it is.
    bool topmostOnItsOwn = false;
    // The windows it owned that were topmost on their own when this program
    // first raised it: its release leaves them so, and takes back the topmost
    // the others got from it.
    std::vector<HWND> ownedOnTheirOwn;
};

// The engine's whole state; the program has one, a test may build its own.
struct EngineContext {
    std::wstring ownClassName;
    HWND ownWindow = nullptr;
    std::wstring settingsPath;
    RuleSet ruleSet;
    // The windows rules pin; see topmost_release.h for who keeps which on top.
    std::unordered_map<HWND, PinnedWindow> topmostWindows;
    std::unordered_set<HWND> placedWindows;
    // Filled by rule lookups that only read the rest of the context.
    mutable ProcessNameCache processNames;
    // Windows of matching rules this program may not change (elevated
    // programs), asked once per window: reading another program's token is
    // costly. Tests inject the answer.
    std::unordered_map<HWND, bool> shieldedWindows;
    bool (*shieldTest)(HWND window) = isShieldedWindow;
    // Whether a window is cloaked now; tests play Windows' cloaking (Wine has none).
    bool (*cloakTest)(HWND window) = isCloakedWindow;
    std::unordered_map<HWND, OpacityHold> opacityWindows;
    // The windows of @fade rules the last pass saw, with the alpha they fade
    // to, and what follows them between passes while there are any.
    std::unordered_map<HWND, BYTE> fadeWindows;
    HWND fadeTimerWindow = nullptr;
    // The foreground window and the window under the pointer the @fade
    // windows were last shown for: a tick that finds both the same reads no
    // window. `seen` false: show them again at the next tick.
    struct FadeFocus {
        HWND front = nullptr;
        HWND pointed = nullptr;
        POINT cursor{LONG_MIN, LONG_MIN}; // where `pointed` was read
        bool seen = false;
    } fadeFocus;
    // @fade windows a chord just stepped: each shows its value until then
    // (a tick count), in front or not.
    std::unordered_map<HWND, ULONGLONG> fadeShownUntil;
    unique_hwineventhook foregroundHook;
    PassFlags pass;
    // The pause chord lets every click-through window take clicks.
    bool throughPaused = false;
    // The windows clicks pass through while not in front, as the last pass saw them.
    std::unordered_set<HWND> throughWindows;
    // The file the rules were last read from, so that a pass reads it again
    // only when it may have changed. Reset where the rules in memory are
    // made to differ from the file's.
    struct SettingsRead {
        std::wstring path;
        FileStamp stamp;
        VirtualScreen screen; // MAX stands for it
    };
    std::optional<SettingsRead> settingsRead;
    // Tovalin's own last write, and how a save waits for a file another
    // program is writing (the shell runs the messages meanwhile).
    SaveWatch saveWatch;
    SaveNotes saveNotes;
    PlaceKeeper places;
};

[[nodiscard]] EngineContext& engineContext();

// Sets the main window before an engine operation, and the settings path
// the first time it can be resolved.
void syncEngineContext(EngineContext& engine, HWND mainWindow);

// The settings file seen through the context's path; read again only when its
// identity, size or last write changed, or while it was written just now.
void reloadRuleSet(EngineContext& engine);
[[nodiscard]] bool ensureSettingsFile(EngineContext& engine);

} // namespace tovalin
