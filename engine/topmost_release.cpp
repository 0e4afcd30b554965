#include "engine/topmost_release.h"

#include "engine/border_frames.h"
#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/responsive.h"
#include "engine/window_marks.h"

#include <algorithm>

namespace tovalin {

void rememberPinned(EngineContext& engine, HWND window, bool topmostBefore) {
    const auto [entry, added] = engine.topmostWindows.try_emplace(window);
    if (added) {
        entry->second.topmostOnItsOwn = topmostBefore;
    } else if (!topmostBefore) {
        // Its program let go of its own topmost; this program raised it since.
        entry->second.topmostOnItsOwn = false;
    }
}

namespace {

bool isTopmostNow(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

} // namespace

std::vector<HWND> windowsOwnedBy(HWND owner) {
    std::vector<HWND> owned;
    for (HWND window : topLevelWindows()) {
        // A few levels: a dialog of a dialog of the window.
        HWND up = GetWindow(window, GW_OWNER);
        for (int level = 0; up && level < 4; ++level, up = GetWindow(up, GW_OWNER)) {
            if (up == owner) {
                owned.push_back(window);
                break;
            }
        }
    }
    return owned;
}

std::vector<HWND> topmostWindowsOwnedBy(HWND owner) {
    std::vector<HWND> owned = windowsOwnedBy(owner);
    std::erase_if(owned, [](HWND window) { return !isTopmostNow(window); });
    return owned;
}

bool keepsOnTop(const EngineContext& engine, HWND window) {
    const auto entry = engine.topmostWindows.find(window);
    return entry != engine.topmostWindows.end() && !entry->second.topmostOnItsOwn;
}

std::vector<HWND> windowsKeptOnTop(const EngineContext& engine) {
    std::vector<HWND> windows;
    for (const auto& [window, pinned] : engine.topmostWindows) {
        if (!pinned.topmostOnItsOwn) {
            windows.push_back(window);
        }
    }
    return windows;
}

void releaseTopmost(EngineContext& engine, HWND window, ResponsivenessCache* cache) {
    dropFrame(borderFrames(), window);
    const auto entry = engine.topmostWindows.find(window);
    if (entry == engine.topmostWindows.end() || !IsWindow(window)) {
        return; // never pinned, or gone: pruned by the next pass
    }
    if (!entry->second.topmostOnItsOwn) {
        // A frozen program gets the request queued instead of blocking us; it
        // takes effect when the program runs again.
        // Its mark stays until the release is seen done, for the next start.
        const bool answers = windowAnswers(window, cache);
        const UINT flags = answers ? kReleaseFlags : kReleaseFlags | SWP_ASYNCWINDOWPOS;
        const std::vector<HWND> ownedOnTheirOwn = entry->second.ownedOnTheirOwn;
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
        // What its owned windows got from it goes with it. Windows takes it
        // from all of them, those topmost on their own too, which get it
        // back; Wine makes owned windows topmost with their owner and leaves
        // them so, and keeps one right above its owner in the band whatever
        // it is asked.
        for (HWND owned : windowsOwnedBy(window)) {
            const bool own = std::find(ownedOnTheirOwn.begin(), ownedOnTheirOwn.end(), owned) !=
                             ownedOnTheirOwn.end();
            const bool topmost = isTopmostNow(owned);
            if (own != topmost) {
                SetWindowPos(owned, own ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
            }
        }
        if (answers) {
            clearTopmostMark(window);
        }
    }
    engine.topmostWindows.erase(window);
}

void releaseAllTopmost(EngineContext& engine) {
    for (HWND window : windowsKeptOnTop(engine)) {
        releaseTopmost(engine, window);
    }
    engine.topmostWindows.clear();
    dropAllFrames(borderFrames());
}

void releaseTopmostForRule(EngineContext& engine, int ruleIndex, const RuleSet* stillPinning) {
    if (ruleIndex < 0 || ruleIndex >= static_cast<int>(engine.ruleSet.rules.size())) {
        return;
    }
    std::vector<HWND> matching;
    for (const auto& [window, pinned] : engine.topmostWindows) {
        if (!IsWindow(window)) {
            continue;
        }
        const std::wstring title = readWindowTitle(window);
        if (title.empty()) {
            continue;
        }
        const ProgramNameReader program = windowProgram(engine, window);
        if (chooseRules(engine.ruleSet, title, program).of(Feature::AlwaysOnTop) == ruleIndex &&
            !(stillPinning && givingRule(*stillPinning, chooseRules(*stillPinning, title, program),
                                         Feature::AlwaysOnTop) >= 0)) {
            matching.push_back(window);
        }
    }
    for (HWND window : matching) {
        releaseTopmost(engine, window);
    }
}

} // namespace tovalin
