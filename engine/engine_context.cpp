#include "engine/engine_context.h"

#include "base/names.h"
#include "rules/settings_store.h"

namespace tovalin {

EngineContext& engineContext() {
    static EngineContext engine{names::kMainWindowClass,
                                nullptr,
                                {},
                                defaultRuleSet(),
                                {},
                                {},
                                {},
                                {},
                                isShieldedWindow,
                                isCloakedWindow,
                                {},
                                {},
                                nullptr,
                                {},
                                {},
                                std::nullopt};
    return engine;
}

void syncEngineContext(EngineContext& engine, HWND mainWindow) {
    std::wstring path = settingsFilePath();
    if (path != engine.settingsPath) {
        engine.settingsPath = std::move(path);
    }
    engine.ownWindow = mainWindow;
    startRound(engine.processNames);
}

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
    engine.ruleSet = readSettingsFile(engine.settingsPath, screen);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    if (stamp && isSettledStamp(*stamp, (static_cast<uint64_t>(now.dwHighDateTime) << 32) |
                                            now.dwLowDateTime)) {
        engine.settingsRead = EngineContext::SettingsRead{engine.settingsPath, *stamp, screen};
    } else {
        engine.settingsRead.reset();
    }
}

bool ensureSettingsFile(EngineContext& engine) {
    return ensureSettingsFile(engine.settingsPath, engine.ruleSet);
}

} // namespace tovalin
