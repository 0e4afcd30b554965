#include "engine/opacity.h"

#include "base/failure_log.h"
#include "engine/border_frames.h"
#include "engine/eligibility.h"
#include "engine/window_marks.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace tovalin {

BYTE alphaForPercent(int percent) {
    return static_cast<BYTE>((std::clamp(percent, 0, 100) * 255 + 50) / 100);
}

int percentForAlpha(BYTE alpha) {
    return (alpha * 100 + 127) / 255;
}

OpacityGoal opacityGoal(const Rule* rule, bool reached) {
    if (!rule || !hasOpacity(*rule) || rule->opacity >= kMaxOpacity) {
        return {};
    }
    if (rule->fade && reached) {
        return {OpacityGoal::Own, 255};
    }
    return {OpacityGoal::Alpha, alphaForPercent(rule->opacity)};
}

BYTE heldAlpha(const OpacityHold& hold, const OpacityGoal& goal) {
    if (goal.kind == OpacityGoal::Alpha) {
        return goal.alpha;
    }
    return !hold.addedLayered && (hold.flags & LWA_ALPHA) ? hold.alpha : 255;
}

namespace {

// The menu, the pickers and About stay as they are whatever a rule says.
bool isOwnProcessWindow(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

HWND windowAt(POINT point) {
    const HWND window = WindowFromPoint(point);
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

HWND windowUnderCursor() {
    POINT cursor;
    return GetCursorPos(&cursor) ? windowAt(cursor) : nullptr;
}

OpacityMark markOf(const OpacityHold& hold) {
    OpacityMark mark;
    if (!hold.addedLayered) {
        mark.own = {hold.colorKey, hold.alpha, hold.flags};
    }
    mark.writtenAlpha = hold.writtenAlpha;
    mark.writtenFlags = hold.writtenFlags;
    return mark;
}

// The window's opacity is its program's again: no mark of this program's stays.
void forgetMarks(HWND window) {
    clearOpacityMark(window);
    clearAddedExStyleMark(window, WS_EX_LAYERED);
}

// Takes away the WS_EX_TRANSPARENT this program added, with its mark; a
// frozen window keeps both for a later try or the next start.
void dropAddedTransparent(HWND window, const OpacityHold& hold, ResponsivenessCache* cache) {
    if (!hold.addedTransparent || !windowAnswers(window, cache)) {
        return;
    }
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT));
    clearAddedExStyleMark(window, WS_EX_TRANSPARENT);
}

// Clicks pass through a held window exactly while `wanted`: the style is
// added only where the window lacks it, marked first, and taken away only
// where it was added here.
void followClickThrough(EngineContext& engine, HWND window, bool wanted) {
    const auto held = engine.opacityWindows.find(window);
    if (held == engine.opacityWindows.end()) {
        return;
    }
    if (held->second.passesClicks != wanted) {
        held->second.passesClicks = wanted;
        followFrameClicks(borderFrames(), window, wanted); // the user sees which windows pass
    }
    if (held->second.addedTransparent == wanted) {
        return;
    }
    if (wanted) {
        const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        if ((exStyle & WS_EX_TRANSPARENT) || !(exStyle & WS_EX_LAYERED)) {
            return; // its own, or not layered: nothing to add
        }
        markAddedExStyle(window, WS_EX_TRANSPARENT);
        SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_TRANSPARENT);
        held->second.addedTransparent = true;
        return;
    }
    dropAddedTransparent(window, held->second, nullptr);
    held->second.addedTransparent = false;
}

// A click-through window lets clicks pass while it is kept on top, shown
// below full opacity and not in front, unless the chord paused it.
bool passesClicks(const EngineContext& engine, const Rule& rule) {
    return rule.through && rule.topmost && showsBelowFullOpacity(rule) && !engine.throughPaused;
}

// Remembers what the window has and makes it layered where it is not, marked
// on the window before it is changed. False for a window left alone: one that
// draws its own per-pixel alpha (UpdateLayeredWindow, which
// GetLayeredWindowAttributes cannot read), one that refuses the style, or a
// frozen one, whose style cannot change without waiting for it.
bool takeHold(EngineContext& engine, HWND window, LONG_PTR exStyle, ResponsivenessCache* cache) {
    OpacityHold hold;
    if (exStyle & WS_EX_LAYERED) {
        if (!GetLayeredWindowAttributes(window, &hold.colorKey, &hold.alpha, &hold.flags)) {
            return false;
        }
        markOpacity(window, markOf(hold));
    } else {
        if (!windowAnswers(window, cache) || engine.pass.interrupted()) {
            return false;
        }
        hold.addedLayered = true;
        markAddedExStyle(window, WS_EX_LAYERED);
        markOpacity(window, markOf(hold));
        SetLastError(0);
        if (!SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED) &&
            GetLastError() != 0) {
            logRefusedCall(L"SetWindowLongPtr (WS_EX_LAYERED)", window);
            forgetMarks(window);
            return false;
        }
        if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED)) {
            forgetMarks(window);
            return false;
        }
        if (engine.pass.interrupted()) {
            // Exit or a command ran while the change waited: take the style back.
            SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle);
            forgetMarks(window);
            return false;
        }
    }
    engine.opacityWindows.emplace(window, hold);
    return true;
}

// The alpha is set, never multiplied, and written only when the window shows
// another: a window that keeps it costs two reads. What its program sets
// itself while it is held is its own from then on (given back later); the
// goal is written once more over it, once per change of the program's.
// exStyle: as the pass read it; read here where it is not given.
void show(EngineContext& engine, HWND window, const OpacityGoal& goal, ResponsivenessCache* cache,
          std::optional<LONG_PTR> exStyle = std::nullopt) {
    const auto extendedStyle = [&] {
        if (!exStyle) {
            exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        }
        return *exStyle;
    };
    auto held = engine.opacityWindows.find(window);
    if (held != engine.opacityWindows.end() && !(extendedStyle() & WS_EX_LAYERED)) {
        // The program dropped the style itself: what it has now is its own.
        dropAddedTransparent(window, held->second, cache);
        followFrameClicks(borderFrames(), window, false);
        engine.opacityWindows.erase(held);
        held = engine.opacityWindows.end();
        forgetMarks(window);
    }
    if (held == engine.opacityWindows.end()) {
        if (goal.kind != OpacityGoal::Alpha || isOwnProcessWindow(window) ||
            !takeHold(engine, window, extendedStyle(), cache)) {
            return;
        }
        held = engine.opacityWindows.find(window);
    }
    OpacityHold& hold = held->second;
    const std::optional<LayeredAttributes> current = readLayeredAttributes(window);
    if (hold.writtenFlags != 0 && current && !showsWritten(markOf(hold), current)) {
        hold.addedLayered = false;
        hold.colorKey = current->colorKey;
        hold.alpha = current->alpha;
        hold.flags = current->flags;
        clearAddedExStyleMark(window, WS_EX_LAYERED);
        hold.writtenAlpha = current->alpha;
        hold.writtenFlags = current->flags;
        markOpacity(window, markOf(hold));
    }
    const BYTE alpha = heldAlpha(hold, goal);
    const DWORD flags = LWA_ALPHA | (hold.flags & LWA_COLORKEY);
    hold.shown = alpha;
    followFrameAlpha(borderFrames(), window, alpha); // a fade between passes too
    if (current && current->alpha == alpha && current->flags == flags &&
        (!(flags & LWA_COLORKEY) || current->colorKey == hold.colorKey)) {
        return;
    }
    if (!SetLayeredWindowAttributes(window, hold.colorKey, alpha, flags)) {
        logRefusedCall(L"SetLayeredWindowAttributes", window);
        return;
    }
    hold.writtenAlpha = alpha;
    hold.writtenFlags = flags;
    markOpacity(window, markOf(hold));
}

void CALLBACK foregroundChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    if (const HWND main = engineContext().ownWindow) {
        PostMessageW(main, WM_FADETICK, 0, 0);
    }
}

// The timer and the foreground hook live exactly while a @fade window does,
// so that without one the idle cost stays what it was.
void followFadeSources(EngineContext& engine) {
    const bool wanted =
        !engine.fadeWindows.empty() && engine.ownWindow && IsWindow(engine.ownWindow);
    if (wanted == (engine.fadeTimerWindow != nullptr)) {
        return;
    }
    if (!wanted) {
        KillTimer(engine.fadeTimerWindow, kFadeTimerId);
        engine.fadeTimerWindow = nullptr;
        engine.foregroundHook.reset();
        return;
    }
    if (SetTimer(engine.ownWindow, kFadeTimerId, kFadePeriodMs, nullptr)) {
        engine.fadeTimerWindow = engine.ownWindow;
    }
    // Windows tells at once; where it does not (Wine), the timer still does.
    engine.foregroundHook.reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND,
                                                nullptr, foregroundChanged, 0, 0,
                                                WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    if (!engine.foregroundHook) {
        logFailure(L"Fade hook (SetWinEventHook foreground) not set", 0, GetLastError());
    }
}

} // namespace

void applyOpacity(EngineContext& engine, const std::vector<EligibleWindow>& windows,
                  ResponsivenessCache* cache) {
    const HWND front = GetForegroundWindow();
    std::optional<HWND> pointed; // asked only for a @fade window
    std::unordered_set<HWND> ruled;
    std::unordered_map<HWND, BYTE> fading;
    std::unordered_set<HWND> through;
    for (const EligibleWindow& entry : windows) {
        const Rule& rule = entry.rule; // each feature from the rule that gives it
        if (!hasOpacity(rule) || rule.opacity >= kMaxOpacity) {
            continue;
        }
        if (entry.cloaked) {
            ruled.insert(entry.window); // held as it is until it shows again
            continue;
        }
        bool reached = false;
        if (rule.fade) {
            if (!pointed) {
                pointed = windowUnderCursor();
            }
            // The pointer over a window clicks pass through does not reach it.
            const bool pointedAt = entry.window == *pointed && !passesClicks(engine, rule);
            reached =
                (entry.window == front || pointedAt) && !engine.fadeShownUntil.count(entry.window);
            fading.emplace(entry.window, alphaForPercent(rule.opacity));
        }
        ruled.insert(entry.window);
        const OpacityGoal goal = opacityGoal(&rule, reached);
        if (passesClicks(engine, rule)) {
            through.insert(entry.window);
        }
        show(engine, entry.window, goal, cache, entry.exStyle);
        followClickThrough(engine, entry.window,
                           passesClicks(engine, rule) && entry.window != front &&
                               goal.kind == OpacityGoal::Alpha);
    }
    // Retitled, hidden, its rule changed or gone: the window gets back what it
    // had. A window that is gone is forgotten.
    std::vector<HWND> released;
    for (const auto& [window, hold] : engine.opacityWindows) {
        if (!ruled.count(window)) {
            released.push_back(window);
        }
    }
    for (HWND window : released) {
        releaseOpacity(engine, window, cache);
    }
    engine.fadeWindows = std::move(fading);
    engine.throughWindows = std::move(through);
    std::erase_if(engine.fadeShownUntil,
                  [&](const auto& shown) { return !engine.fadeWindows.count(shown.first); });
    // Where the pointer is now was not read with it: the next tick asks again.
    engine.fadeFocus = {front, pointed.value_or(nullptr), POINT{LONG_MIN, LONG_MIN},
                        pointed.has_value()};
    followFadeSources(engine);
}

void followFadeWindows(EngineContext& engine) {
    if (engine.pass.running || engine.fadeWindows.empty()) {
        return;
    }
    EngineContext::FadeFocus& focus = engine.fadeFocus;
    const HWND front = GetForegroundWindow();
    // The window under the pointer is asked for only when the pointer moved.
    POINT cursor{LONG_MIN, LONG_MIN};
    const bool read = GetCursorPos(&cursor) != FALSE;
    const bool moved = !focus.seen || cursor.x != focus.cursor.x || cursor.y != focus.cursor.y;
    const HWND pointed = !read ? nullptr : moved ? windowAt(cursor) : focus.pointed;
    const ULONGLONG now = GetTickCount64();
    const size_t showing = engine.fadeShownUntil.size();
    std::erase_if(engine.fadeShownUntil, [now](const auto& shown) { return shown.second <= now; });
    // Nothing changed since the last look: no window is read.
    const bool same = focus.seen && focus.front == front && focus.pointed == pointed &&
                      engine.fadeShownUntil.size() == showing;
    focus = {front, pointed, cursor, true};
    if (same) {
        return;
    }
    for (const auto& [window, alpha] : engine.fadeWindows) {
        const bool through = engine.throughWindows.count(window) != 0;
        const bool reached = (window == front || (window == pointed && !through)) &&
                             !engine.fadeShownUntil.count(window);
        show(engine, window,
             reached ? OpacityGoal{OpacityGoal::Own, 255} : OpacityGoal{OpacityGoal::Alpha, alpha},
             nullptr);
        followClickThrough(engine, window, through && !reached && window != front);
    }
}

void showFadeValue(EngineContext& engine, HWND window, ULONGLONG until) {
    if (!engine.fadeWindows.count(window)) {
        return;
    }
    engine.fadeShownUntil[window] = until;
    engine.fadeFocus.seen = false;
    followFadeWindows(engine);
}

void previewOpacity(EngineContext& engine, HWND window, int percent) {
    if (!IsWindow(window)) {
        return;
    }
    show(engine, window,
         percent >= kMaxOpacity
             ? OpacityGoal{OpacityGoal::Own, 255}
             : OpacityGoal{OpacityGoal::Alpha, alphaForPercent(clampOpacity(percent))},
         nullptr);
}

void releaseOpacity(EngineContext& engine, HWND window, ResponsivenessCache* cache) {
    const auto held = engine.opacityWindows.find(window);
    if (held == engine.opacityWindows.end()) {
        return;
    }
    const OpacityHold hold = held->second;
    if (!IsWindow(window)) {
        engine.opacityWindows.erase(held);
        return;
    }
    followFrameAlpha(borderFrames(), window, heldAlpha(hold, OpacityGoal{OpacityGoal::Own, 255}));
    followFrameClicks(borderFrames(), window, false);
    dropAddedTransparent(window, hold, cache);
    if (!hold.addedLayered) {
        SetLayeredWindowAttributes(window, hold.colorKey, hold.alpha, hold.flags);
        engine.opacityWindows.erase(held);
        forgetMarks(window);
        return;
    }
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED)) {
        engine.opacityWindows.erase(held);
        forgetMarks(window);
        return;
    }
    // The probe and the style change wait on the window's thread, which lets
    // a sent command run meanwhile (Exit among them): look the hold up again.
    // A frozen window is made opaque and keeps its marks: the style goes at
    // a later try, or at the next start when this run ends first.
    if (!windowAnswers(window, cache)) {
        SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
        const auto still = engine.opacityWindows.find(window);
        if (still != engine.opacityWindows.end()) {
            still->second.shown = 255;
            still->second.writtenAlpha = 255;
            still->second.writtenFlags = LWA_ALPHA;
            markOpacity(window, markOf(still->second));
        }
        return;
    }
    SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
    // No longer drawn from its layer, the window must paint itself again.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    engine.opacityWindows.erase(window);
    forgetMarks(window);
}

void releaseAllOpacity(EngineContext& engine) {
    std::vector<HWND> windows;
    windows.reserve(engine.opacityWindows.size());
    for (const auto& [window, hold] : engine.opacityWindows) {
        windows.push_back(window);
    }
    ResponsivenessCache cache;
    for (HWND window : windows) {
        releaseOpacity(engine, window, &cache);
    }
    engine.fadeWindows.clear();
    followFadeSources(engine);
}

BYTE shownAlpha(const EngineContext& engine, HWND window) {
    const auto held = engine.opacityWindows.find(window);
    return held == engine.opacityWindows.end() ? 255 : held->second.shown;
}

bool passesClicksNow(const EngineContext& engine, HWND window) {
    const auto held = engine.opacityWindows.find(window);
    return held != engine.opacityWindows.end() && held->second.passesClicks;
}

} // namespace tovalin
