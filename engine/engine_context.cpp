#include "engine/engine_context.h"

#include "base/names.h"
#include "rules/settings_store.h"

namespace tovalin {

EngineContext& engineContext() {
    static EngineContext engine{
        names::kMainWindowClass, nullptr, {}, defaultRuleSet(), {}, {}, {}, {},
        isShieldedWindow,        {},      {}, nullptr,          {}, {}};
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
    engine.ruleSet = loadRuleSet(engine.settingsPath);
}

bool ensureSettingsFile(EngineContext& engine) {
    return ensureSettingsFile(engine.settingsPath, engine.ruleSet);
}

} // namespace tovalin
