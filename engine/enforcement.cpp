#include "engine/enforcement.h"

#include "engine/eligibility.h"
#include "engine/window_state.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace tovalin {
namespace {

struct Extent {
    int width;
    int height;
};

// Step 1 of the constrained size: the active minimum, then the active maximum.
Extent limitedSize(int width, int height, const Rule& rule) {
    if (widthLimitActive(rule)) {
        if (rule.minWidth > 0 && width < rule.minWidth) {
            width = rule.minWidth;
        }
        if (rule.maxWidth > 0 && width > rule.maxWidth) {
            width = rule.maxWidth;
        }
    }
    if (heightLimitActive(rule)) {
        if (rule.minHeight > 0 && height < rule.minHeight) {
            height = rule.minHeight;
        }
        if (rule.maxHeight > 0 && height > rule.maxHeight) {
            height = rule.maxHeight;
        }
    }
    return {width, height};
}

int clampAxis(int start, int size, int low, int high) {
    if (size < high - low) {
        int position = std::max(start, low);
        if (position + size > high) {
            position = high - size;
        }
        return position;
    }
    return low;
}

} // namespace

ClampedPosition clampPositionToRegion(const RECT& window, const Rule& rule) {
    ClampedPosition result{window.left, window.top, false};
    if (!hasMoveRegion(rule)) {
        return result;
    }
    const RECT& region = rule.moveRegion;
    result.x = clampAxis(window.left, window.right - window.left, region.left, region.right);
    result.y = clampAxis(window.top, window.bottom - window.top, region.top, region.bottom);
    result.changed = result.x != window.left || result.y != window.top;
    return result;
}

ConstrainedRect computeConstrainedRect(const RECT& window, const Rule& rule) {
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    Extent size = limitedSize(width, height, rule);
    ConstrainedRect result{window.left, window.top, size.width, size.height, false};
    if (hasMoveRegion(rule)) {
        const RECT& region = rule.moveRegion;
        const int regionWidth = region.right - region.left;
        const int regionHeight = region.bottom - region.top;
        // A minimum larger than the region wins over the region.
        if (widthLimitActive(rule) && result.width > regionWidth) {
            result.width = std::max(regionWidth, rule.minWidth);
        }
        if (heightLimitActive(rule) && result.height > regionHeight) {
            result.height = std::max(regionHeight, rule.minHeight);
        }
        result.x = clampAxis(window.left, result.width, region.left, region.right);
        result.y = clampAxis(window.top, result.height, region.top, region.bottom);
    }
    result.changed = result.x != window.left || result.y != window.top || result.width != width ||
                     result.height != height;
    return result;
}

bool maximizedSizeViolatesLimits(int width, int height, const Rule& rule) {
    const Extent size = limitedSize(width, height, rule);
    return size.width != width || size.height != height;
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    windows.reserve(256);
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool applySizeLimits(HWND window, const Rule& rule, ResponsivenessCache* cache) {
    if (!IsWindow(window) || IsIconic(window)) {
        return false;
    }
    if (IsZoomed(window)) {
        if (!maximizedSizeViolatesLimits(GetSystemMetrics(SM_CXMAXIMIZED),
                                         GetSystemMetrics(SM_CYMAXIMIZED), rule)) {
            return false; // left maximized
        }
        if (!windowAnswers(window, cache)) {
            return false;
        }
        ShowWindow(window, SW_RESTORE);
    }
    RECT rect;
    if (!GetWindowRect(window, &rect)) {
        return false;
    }
    const ConstrainedRect target = computeConstrainedRect(rect, rule);
    if (!target.changed || !windowAnswers(window, cache)) {
        return false;
    }
    SetWindowPos(window, nullptr, target.x, target.y, target.width, target.height, kResizeFlags);
    RECT actual;
    if (!GetWindowRect(window, &actual)) {
        return true;
    }
    if (actual.right - actual.left == target.width && actual.bottom - actual.top == target.height) {
        return true;
    }
    // The window keeps a size of its own: clamp the position with that size.
    const ClampedPosition position = clampPositionToRegion(actual, rule);
    if (position.changed) {
        SetWindowPos(window, nullptr, position.x, position.y, 0, 0, kMoveFlags);
    }
    return true;
}

bool clampIntoMoveRegion(HWND window, const Rule& rule, ResponsivenessCache* cache) {
    if (!IsWindow(window) || IsIconic(window) || IsZoomed(window) || !hasMoveRegion(rule)) {
        return false;
    }
    RECT rect;
    if (!GetWindowRect(window, &rect)) {
        return false;
    }
    const ClampedPosition position = clampPositionToRegion(rect, rule);
    if (!position.changed || !windowAnswers(window, cache)) {
        return false;
    }
    SetWindowPos(window, nullptr, position.x, position.y, 0, 0, kMoveFlags);
    return true;
}

void applyTopmost(EngineContext& engine, HWND window, ResponsivenessCache* cache) {
    if (!IsWindow(window) || !windowAnswers(window, cache)) {
        return; // a frozen program is tried again on the next pass
    }
    if (const Rule* rule = findBestRule(engine.ruleSet, readWindowTitle(window))) {
        applySizeLimits(window, *rule, cache);
        clampIntoMoveRegion(window, *rule, cache);
    }
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kZOrderFlags);
    engine.topmostWindows.insert(window);
}

void applyInitialPositions(EngineContext& engine, ResponsivenessCache* cache) {
    std::unordered_set<HWND> eligible;
    for (HWND window : topLevelWindows()) {
        if (eligibleForInitialPosition(engine, window)) {
            eligible.insert(window);
        }
    }
    for (HWND window : eligible) {
        if (engine.placedWindows.count(window)) {
            continue;
        }
        const std::wstring title = readWindowTitle(window);
        const Rule* rule = title.empty() ? nullptr : findBestRule(engine.ruleSet, title);
        if (!rule) {
            continue;
        }
        // Minimized or maximized now: not placed and not remembered, so it is
        // placed once it is restored.
        if (IsWindow(window) && !IsIconic(window) && !IsZoomed(window) &&
            rule->hasInitialPosition && windowAnswers(window, cache)) {
            SetWindowPos(window, nullptr, rule->initialPosition.x, rule->initialPosition.y, 0, 0,
                         kMoveFlags);
            engine.placedWindows.insert(window);
        }
    }
    for (auto it = engine.placedWindows.begin(); it != engine.placedWindows.end();) {
        it = eligible.count(*it) ? std::next(it) : engine.placedWindows.erase(it);
    }
}

void applyAll(EngineContext& engine) {
    reloadRuleSet(engine);
    if (!engine.ruleSet.enabled) {
        releaseAllTopmost(engine);
        engine.placedWindows.clear();
        return;
    }
    ResponsivenessCache cache;
    applyInitialPositions(engine, &cache);

    for (auto it = engine.topmostWindows.begin(); it != engine.topmostWindows.end();) {
        // Dropped without a change to its z-order.
        it = (IsWindow(*it) && eligibleForTopmost(engine, *it)) ? std::next(it)
                                                                : engine.topmostWindows.erase(it);
    }

    struct Ranked {
        HWND window;
        int ruleIndex;
    };
    std::vector<Ranked> ranked;
    for (HWND window : topLevelWindows()) {
        if (!eligibleForTopmost(engine, window)) {
            continue;
        }
        const std::wstring title = readWindowTitle(window);
        const int index = title.empty() ? -1 : findBestRuleIndex(engine.ruleSet, title);
        if (index >= 0) {
            ranked.push_back({window, index});
        }
    }
    // Each window goes to the top of the topmost band in turn, so the last is
    // highest: earlier rules above later ones, a greater handle above a smaller.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.ruleIndex != b.ruleIndex) {
            return a.ruleIndex > b.ruleIndex;
        }
        return reinterpret_cast<uintptr_t>(a.window) < reinterpret_cast<uintptr_t>(b.window);
    });
    for (const Ranked& entry : ranked) {
        applyTopmost(engine, entry.window, &cache);
    }

    for (HWND window : topLevelWindows()) {
        if (!eligibleForConstraints(engine, window)) {
            continue;
        }
        const std::wstring title = readWindowTitle(window);
        const Rule* rule = title.empty() ? nullptr : findBestRule(engine.ruleSet, title);
        if (rule) {
            applySizeLimits(window, *rule, &cache);
            clampIntoMoveRegion(window, *rule, &cache);
        }
    }
}

} // namespace tovalin
