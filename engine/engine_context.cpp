#include "engine/engine_context.h"

#include "base/failure_log.h"
#include "base/names.h"
#include "rules/settings_format.h"
#include "rules/settings_store.h"

namespace tovalin {

EngineContext& engineContext() {
    // Field by field: the context grows, and every other field starts as declared.
    static EngineContext engine = [] {
        EngineContext made;
        made.ownClassName = names::kMainWindowClass;
        made.ruleSet = defaultRuleSet();
        return made;
    }();
    return engine;
}

void syncEngineContext(EngineContext& engine, HWND mainWindow) {
    // The folder is resolved once a run (asking the shell and creating the
    // folder is not a tick's work); while it cannot be, every call tries again.
    if (engine.settingsPath.empty()) {
        engine.settingsPath = settingsFilePath();
    }
    engine.ownWindow = mainWindow;
    startRound(engine.processNames);
}

namespace {

// Another program's save (an editor that held an older copy) dropped lines
// this program wrote: they go to config.txt.lost, and a balloon says so.
void keepDroppedLines(EngineContext& engine, const std::string& bytes) {
    std::vector<std::wstring> dropped =
        takeDroppedLines(engine.saveWatch, bytes, fileTimeNow(), GetACP());
    if (dropped.empty()) {
        return;
    }
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (!keepLostLines(engine.settingsPath, dropped, now)) {
        logFailure(L"config.txt.lost not written", 0, GetLastError(),
                   [&engine] { return engine.settingsPath; });
    }
    std::vector<std::wstring>& notes = engine.saveNotes.droppedLines;
    notes.insert(notes.end(), dropped.begin(), dropped.end());
}

} // namespace

void reloadRuleSet(EngineContext& engine) {
    if (engine.settingsPath.empty()) {
        engine.ruleSet = defaultRuleSet();
        engine.settingsRead.reset();
        return;
    }
    const VirtualScreen screen = readVirtualScreen();
    // Taken before the read: a write in between changes it, so the next pass reads again.
    const std::optional<FileStamp> stamp = readFileStamp(engine.settingsPath);
    const std::optional<EngineContext::SettingsRead>& last = engine.settingsRead;
    if (stamp && last && last->path == engine.settingsPath && last->stamp == *stamp &&
        last->screen.left == screen.left && last->screen.top == screen.top &&
        last->screen.width == screen.width && last->screen.height == screen.height) {
        return;
    }
    const std::optional<std::string> bytes = readSettingsBytes(engine.settingsPath);
    engine.ruleSet = bytes ? parseRuleSet(*bytes, screen, GetACP()) : defaultRuleSet();
    if (bytes && stamp && !(engine.saveWatch.ownWrite == stamp)) {
        keepDroppedLines(engine, *bytes);
    }
    if (stamp && isSettledStamp(*stamp, fileTimeNow())) {
        engine.settingsRead = EngineContext::SettingsRead{engine.settingsPath, *stamp, screen};
    } else {
        engine.settingsRead.reset();
    }
}

bool ensureSettingsFile(EngineContext& engine) {
    return ensureSettingsFile(engine.settingsPath, engine.ruleSet);
}

} // namespace tovalin
