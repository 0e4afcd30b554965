#include "engine/enforcement.h"

#include "base/failure_log.h"
#include "base/unique_resource.h"
#include "engine/border_frames.h"
#include "engine/opacity.h"
#include "engine/raise_plan.h"
#include "engine/topmost_release.h"
#include "engine/window_marks.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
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

namespace {

bool overlaps(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How far apart two rectangles are, squared; 0 when they touch or overlap.
int64_t gapSquared(const RECT& a, const RECT& b) {
    const int64_t dx = std::max<int64_t>({0, int64_t{b.left} - a.right, int64_t{a.left} - b.right});
    const int64_t dy = std::max<int64_t>({0, int64_t{b.top} - a.bottom, int64_t{a.top} - b.bottom});
    return dx * dx + dy * dy;
}

// The start of a span of that size inside [low, high), at low when it is too big.
int32_t startInside(int32_t start, int32_t size, int32_t low, int32_t high) {
    return std::max(low, std::min(start, high - size));
}

} // namespace

POINT reachablePosition(POINT position, SIZE size, const std::vector<MonitorArea>& monitors) {
    const RECT window{position.x, position.y, position.x + size.cx, position.y + size.cy};
    const MonitorArea* nearest = nullptr;
    int64_t nearestGap = 0;
    for (const MonitorArea& area : monitors) {
        if (overlaps(window, area.work)) {
            return position;
        }
        const int64_t gap = gapSquared(window, area.work);
        if (!nearest || gap < nearestGap) { // the primary, first, wins a tie
            nearest = &area;
            nearestGap = gap;
        }
    }
    if (!nearest) {
        return position;
    }
    const RECT& work = nearest->work;
    return POINT{startInside(position.x, size.cx, work.left, work.right),
                 startInside(position.y, size.cy, work.top, work.bottom)};
}

Rule ruleOnMonitors(const Rule& rule, const std::vector<MonitorArea>& monitors) {
    Rule onScreen = rule;
    if (!hasMoveRegion(rule) || monitors.empty()) {
        return onScreen;
    }
    for (const MonitorArea& area : monitors) {
        if (overlaps(rule.moveRegion, area.monitor)) {
            return onScreen;
        }
    }
    onScreen.moveRegion = RECT{0, 0, 0, 0};
    return onScreen;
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

std::optional<RECT> limitedOuterRect(const WindowFrame& frame, const Rule& rule) {
    const ConstrainedRect target = computeConstrainedRect(frame.visible, rule);
    if (!target.changed) {
        return std::nullopt;
    }
    return outerRect(RECT{target.x, target.y, target.x + target.width, target.y + target.height},
                     frame.margins);
}

std::optional<POINT> regionOuterPosition(const WindowFrame& frame, const Rule& rule) {
    const ClampedPosition position = clampPositionToRegion(frame.visible, rule);
    if (!position.changed) {
        return std::nullopt;
    }
    return POINT{position.x - frame.margins.left, position.y - frame.margins.top};
}

POINT initialOuterPosition(const WindowFrame& frame, POINT position,
                           const std::vector<MonitorArea>& monitors) {
    const RECT& v = frame.visible;
    const POINT at =
        reachablePosition(position, SIZE{v.right - v.left, v.bottom - v.top}, monitors);
    return POINT{at.x - frame.margins.left, at.y - frame.margins.top};
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    windows.reserve(256);
    // The same windows as EnumWindows lists; Wine's EnumWindows asks the
    // window manager once more for each of them whether it still exists,
    // which every read that follows tells anyway.
    EnumDesktopWindows(
        nullptr,
        [](HWND window, LPARAM context) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

namespace {

// Asked right before every call that changes another program's window, after
// the probe, which waits too.
bool mayChange(const EngineContext& engine, HWND window, ResponsivenessCache* cache) {
    return windowAnswers(window, cache) && !passInterrupted(engine);
}

} // namespace

bool applySizeAndRegion(const EngineContext& engine, HWND window, const Rule& rule, LONG_PTR style,
                        ResponsivenessCache* cache) {
    // Nothing to limit and no region: no call could change the window. (A
    // window that is gone fails its reads below just as its IsWindow would.)
    if (!widthLimitActive(rule) && !heightLimitActive(rule) && !hasMoveRegion(rule)) {
        return false;
    }
    // IsIconic and IsZoomed are these two style bits.
    if (style & WS_MINIMIZE) {
        return false;
    }
    std::optional<WindowFrame> frame = readWindowFrame(window);
    if (!frame) {
        return false;
    }
    if (style & WS_MAXIMIZE) {
        // The size the user sees: its edges beyond the monitor do not count.
        const RECT& seen = frame->visible;
        if (!maximizedSizeViolatesLimits(seen.right - seen.left, seen.bottom - seen.top, rule)) {
            return false; // left maximized
        }
        if (!mayChange(engine, window, cache)) {
            return false;
        }
        ShowWindow(window, SW_RESTORE);
        frame = readWindowFrame(window);
        if (!frame) {
            return false;
        }
    }
    const std::optional<RECT> target = limitedOuterRect(*frame, rule);
    if (!target || !mayChange(engine, window, cache)) {
        return false;
    }
    if (!SetWindowPos(window, nullptr, target->left, target->top, target->right - target->left,
                      target->bottom - target->top, kResizeFlags)) {
        logRefusedCall(L"SetWindowPos", window);
    }
    const std::optional<WindowFrame> actual = readWindowFrame(window);
    if (!actual) {
        return true;
    }
    const RECT wanted{target->left + frame->margins.left, target->top + frame->margins.top,
                      target->right - frame->margins.right, target->bottom - frame->margins.bottom};
    const RECT& shown = actual->visible;
    if (shown.right - shown.left == wanted.right - wanted.left &&
        shown.bottom - shown.top == wanted.bottom - wanted.top) {
        return true;
    }
    // The window keeps a size of its own: clamp the position with that size.
    const std::optional<POINT> position = regionOuterPosition(*actual, rule);
    if (position && !passInterrupted(engine) &&
        !SetWindowPos(window, nullptr, position->x, position->y, 0, 0, kMoveFlags)) {
        logRefusedCall(L"SetWindowPos", window);
    }
    return true;
}

namespace {

// A window of an elevated program that the privilege check did not catch:
// left alone from the next pass on.
void noteRefusal(EngineContext& engine, HWND window) {
    logRefusedCall(L"SetWindowPos", window);
    if (GetLastError() == ERROR_ACCESS_DENIED) {
        engine.shieldedWindows[window] = true;
    }
}

bool isTopmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// What became of one move: made, refused, or not tried because the window
// is frozen or was hidden meanwhile (then it is not pinned in this pass).
enum class Move { Made, Refused, Skipped };

// Moves one pinned window to its place in the topmost band. Marked first: a
// run that ends before it could release the window leaves the next start
// what to give back.
Move placePinned(EngineContext& engine, const Placement& place, bool topmostBefore,
                 ResponsivenessCache* cache) {
    const HWND window = place.window;
    if (!IsWindow(window) || !mayChange(engine, window, cache)) {
        return Move::Skipped; // a frozen program, or a command ran: the next pass tries again
    }
    // The pass's picture is from its start: hidden meanwhile, it is not pinned.
    if (!IsWindowVisible(window)) {
        return Move::Skipped;
    }
    if (!topmostBefore) {
        markTopmost(window);
        // First raised from below: what it owns that is topmost is so on its
        // own. (Raised again later, its owned windows may have it from it.)
        const auto [entry, added] = engine.topmostWindows.try_emplace(window);
        if (added || entry->second.topmostOnItsOwn) {
            entry->second.ownedOnTheirOwn = topmostWindowsOwnedBy(window);
        }
    }
    bool placed = SetWindowPos(window, place.insertAfter, 0, 0, 0, 0, kZOrderFlags) != FALSE;
    // A window that is not topmost, put after the last topmost one, may stay
    // out of the band (Wine keeps it there): it joins the band at the top and
    // goes back to its place at once.
    if (placed && place.insertAfter != HWND_TOPMOST && !isTopmost(window)) {
        placed = SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kZOrderFlags) &&
                 SetWindowPos(window, place.insertAfter, 0, 0, 0, 0, kZOrderFlags);
    }
    if (!placed) {
        noteRefusal(engine, window);
        if (!topmostBefore) {
            clearTopmostMark(window);
        }
        return Move::Refused;
    }
    placeFrame(borderFrames(), window, place.insertAfter); // at once, not only at the end
    return Move::Made;
}

// The pinned windows (topFirst) and the windows of other programs that show
// above the lowest of them, as planRaises weighs them; `above` gets the
// window right above each pinned one (null at the very top), which places
// the frames.
std::vector<StackEntry> readStack(const std::vector<HWND>& topFirst, std::vector<HWND>& above) {
    std::unordered_map<HWND, int> ranks;
    for (size_t i = 0; i < topFirst.size(); ++i) {
        ranks.emplace(topFirst[i], static_cast<int>(i));
    }
    const BorderFrames& frames = borderFrames();
    const DWORD ownProcess = GetCurrentProcessId();
    const auto ownedByPinned = [&ranks](HWND window) {
        // A few levels: a dialog of a dialog of the pinned window.
        HWND owner = GetWindow(window, GW_OWNER);
        for (int level = 0; owner && level < 4; ++level, owner = GetWindow(owner, GW_OWNER)) {
            if (ranks.count(owner)) {
                return true;
            }
        }
        return false;
    };
    std::vector<StackEntry> stack;
    above.assign(topFirst.size(), nullptr);
    size_t found = 0;
    HWND previous = nullptr;
    for (HWND window = GetTopWindow(nullptr); window && found < topFirst.size();
         previous = window, window = GetWindow(window, GW_HWNDNEXT)) {
        const auto rank = ranks.find(window);
        if (rank != ranks.end()) {
            above[static_cast<size_t>(rank->second)] = previous;
            stack.push_back({window, isTopmost(window), rank->second});
            ++found;
            continue;
        }
        if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) || isFrameWindow(frames, window)) {
            continue;
        }
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == ownProcess || ownedByPinned(window) || isCloakedWindow(window)) {
            continue;
        }
        stack.push_back({window, isTopmost(window), -1});
    }
    return stack;
}

} // namespace

bool isPassRunning(const EngineContext& engine) {
    return engine.pass.running;
}

void interruptPass(EngineContext& engine) {
    ++engine.pass.interruptions;
}

void stopPasses(EngineContext& engine) {
    engine.pass.stopped = true;
}

bool passInterrupted(const EngineContext& engine) {
    return engine.pass.interrupted();
}

std::vector<EligibleWindow> examineAllWindows(const EngineContext& engine, const RuleSet& rules,
                                              std::vector<TitledWindow>* seen) {
    std::vector<EligibleWindow> windows;
    for (HWND window : topLevelWindows()) {
        EligibleWindow examined = examineTopLevelWindow(engine, rules, window);
        if (seen && !examined.title.empty()) {
            seen->push_back({window, examined.title});
        }
        if (examined.ruleIndex >= 0) {
            windows.push_back(std::move(examined));
        }
    }
    return windows;
}

void skipShieldedWindows(EngineContext& engine, std::vector<EligibleWindow>& windows) {
    std::unordered_map<HWND, bool> seen;
    std::erase_if(windows, [&](const EligibleWindow& entry) {
        const bool shielded = isShieldedForEngine(engine, entry.window);
        seen.emplace(entry.window, shielded);
        return shielded;
    });
    // Only windows still there are remembered: a closed window's handle may come back.
    engine.shieldedWindows = std::move(seen);
}

bool isShieldedForEngine(const EngineContext& engine, HWND window) {
    const auto known = engine.shieldedWindows.find(window);
    if (known != engine.shieldedWindows.end()) {
        return known->second;
    }
    return engine.shieldTest && engine.shieldTest(window);
}

void applyInitialPositions(EngineContext& engine, const std::vector<EligibleWindow>& windows,
                           const std::vector<MonitorArea>& monitors, ResponsivenessCache* cache) {
    std::unordered_set<HWND> eligible;
    for (const EligibleWindow& entry : windows) {
        const Rule& rule = entry.rule;
        if (!rule.hasInitialPosition) {
            continue;
        }
        eligible.insert(entry.window);
        // Cloaked (another virtual desktop): not placed, and a window placed
        // before stays placed, so a switch of desktops does not place it again.
        if (entry.cloaked || engine.placedWindows.count(entry.window)) {
            continue;
        }
        // Minimized or maximized now: not placed and not remembered, so it is
        // placed once it is restored.
        if (!IsWindow(entry.window) || IsIconic(entry.window) || IsZoomed(entry.window)) {
            continue;
        }
        const std::optional<WindowFrame> frame = readWindowFrame(entry.window);
        if (frame && mayChange(engine, entry.window, cache)) {
            // Never where no monitor shows it (the one it was meant for unplugged).
            const POINT at = initialOuterPosition(*frame, rule.initialPosition, monitors);
            if (!SetWindowPos(entry.window, nullptr, at.x, at.y, 0, 0, kMoveFlags)) {
                noteRefusal(engine, entry.window);
            }
            engine.placedWindows.insert(entry.window);
        }
    }
    for (auto it = engine.placedWindows.begin(); it != engine.placedWindows.end();) {
        it = eligible.count(*it) ? std::next(it) : engine.placedWindows.erase(it);
    }
}

namespace {

// One pass. Every window is examined once (title, visibility, owner, class and
// best rule) and the steps below work from that picture; what a window looks
// like does not change in the few milliseconds a pass takes.
void runPass(EngineContext& engine) {
    reloadRuleSet(engine);
    startRound(engine.processNames);
    if (!engine.ruleSet.enabled) {
        releaseAllTopmost(engine);
        releaseAllOpacity(engine);
        engine.placedWindows.clear();
        return;
    }
    // Read only where a rule places or holds windows.
    const bool placesOrHolds =
        std::any_of(engine.ruleSet.rules.begin(), engine.ruleSet.rules.end(), [](const Rule& rule) {
            return hasMoveRegion(rule) || rule.hasInitialPosition;
        });
    const std::vector<MonitorArea> monitors =
        placesOrHolds ? readMonitorAreas() : std::vector<MonitorArea>{};
    RuleSet rules = engine.ruleSet;
    for (Rule& rule : rules.rules) {
        if (hasMoveRegion(rule)) {
            rule = ruleOnMonitors(rule, monitors);
        }
    }
    ResponsivenessCache cache;
    // Every visible window only where places are kept for all of them.
    std::vector<TitledWindow> seen;
    std::vector<EligibleWindow> windows = examineAllWindows(
        engine, rules, engine.ruleSet.keepPlaces == KeepPlaces::All ? &seen : nullptr);
    skipShieldedWindows(engine, windows);
    applyInitialPositions(engine, windows, monitors, &cache);
    if (passInterrupted(engine)) {
        return;
    }
    // Before the limits and the region, which then hold for a window put back.
    keepWindowPlaces(engine, windows, seen, &cache);
    if (passInterrupted(engine)) {
        return;
    }

    // Ranked by the rule that pins the window.
    struct Ranked {
        HWND window;
        int ruleIndex;
        const Rule* rule;
        LONG_PTR style;
    };
    std::vector<Ranked> ranked;
    std::unordered_set<HWND> topmostNow;
    for (const EligibleWindow& entry : windows) {
        if (entry.rule.topmost) {
            // A cloaked window stays pinned as it is, neither moved nor let go.
            if (!entry.cloaked) {
                ranked.push_back({entry.window, entry.choice.of(Feature::AlwaysOnTop), &entry.rule,
                                  entry.style});
            }
            topmostNow.insert(entry.window);
        }
    }
    // A window no rule pins any more (retitled, hidden, its rule edited) is let
    // go now: forgotten while still on top, nothing would ever release it, not
    // even Exit. A window that is gone is just forgotten.
    std::vector<HWND> unpinned;
    for (auto it = engine.topmostWindows.begin(); it != engine.topmostWindows.end();) {
        if (topmostNow.count(it->first)) {
            ++it;
        } else if (IsWindow(it->first)) {
            unpinned.push_back(it->first);
            ++it;
        } else {
            it = engine.topmostWindows.erase(it);
        }
    }
    for (HWND window : unpinned) {
        releaseTopmost(engine, window, &cache);
    }

    // Each window goes to the top of the topmost band in turn, so the last is
    // highest: earlier rules above later ones, a greater handle above a smaller.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.ruleIndex != b.ruleIndex) {
            return a.ruleIndex > b.ruleIndex;
        }
        return reinterpret_cast<uintptr_t>(a.window) < reinterpret_cast<uintptr_t>(b.window);
    });
    std::vector<HWND> topFirst;
    for (auto it = ranked.rbegin(); it != ranked.rend(); ++it) {
        topFirst.push_back(it->window);
    }
    // Limits first: restoring a maximized window raises it, so the stacking is
    // judged only after the pass's own restores.
    for (const Ranked& entry : ranked) {
        applySizeAndRegion(engine, entry.window, *entry.rule, entry.style, &cache);
    }
    std::vector<HWND> above;
    const std::vector<StackEntry> stack = readStack(topFirst, above);
    std::unordered_map<HWND, bool> topmostBefore; // what its own program made of it
    for (const StackEntry& entry : stack) {
        if (entry.pinnedRank >= 0) {
            topmostBefore.emplace(entry.window, entry.topmost);
        }
    }
    const std::vector<Placement> plan = planRaises(stack, topFirst.size());
    const bool raise = !plan.empty();
    // A window that did not move is no place for the next: that one goes
    // where the window would have gone.
    std::unordered_map<HWND, HWND> unmoved;
    std::unordered_set<HWND> skipped;
    for (Placement place : plan) {
        for (auto instead = unmoved.find(place.insertAfter); instead != unmoved.end();
             instead = unmoved.find(place.insertAfter)) {
            place.insertAfter = instead->second;
        }
        const Move move = placePinned(engine, place, topmostBefore[place.window], &cache);
        if (move != Move::Made) {
            unmoved.emplace(place.window, place.insertAfter);
        }
        if (move == Move::Skipped) {
            skipped.insert(place.window);
        }
    }
    for (const Ranked& entry : ranked) {
        if (skipped.count(entry.window) || !IsWindow(entry.window)) {
            continue;
        }
        const auto before = topmostBefore.find(entry.window);
        rememberPinned(engine, entry.window,
                       before != topmostBefore.end() ? before->second : isTopmost(entry.window));
        // Exit ran while a move waited, and a program that pumps meanwhile can
        // take the release before the move: let go once more.
        if (engine.pass.stopped) {
            releaseTopmost(engine, entry.window, &cache);
        }
    }

    for (const EligibleWindow& entry : windows) {
        const Rule& rule = entry.rule;
        if (!rule.topmost && !entry.cloaked && (hasSizeLimits(rule) || hasMoveRegion(rule))) {
            applySizeAndRegion(engine, entry.window, rule, entry.style, &cache);
        }
    }
    // The extended style, once, of every window the opacity step shows.
    for (EligibleWindow& entry : windows) {
        if (hasOpacity(entry.rule) && !entry.cloaked) {
            entry.exStyle = GetWindowLongPtrW(entry.window, GWL_EXSTYLE);
        }
    }
    applyOpacity(engine, windows, &cache);
    // A command that ran meanwhile may have let some go: the pass that
    // starts over frames what is pinned then.
    if (!passInterrupted(engine)) {
        std::vector<FramedWindow> framed;
        for (size_t i = 0; i < topFirst.size(); ++i) {
            const HWND window = topFirst[i];
            if (keepsOnTop(engine, window)) { // not one topmost on its own
                // After a raise the walk's picture of the Z order is old.
                framed.push_back({window, shownAlpha(engine, window),
                                  passesClicksNow(engine, window),
                                  raise ? std::nullopt : std::optional<HWND>(above[i])});
            }
        }
        followPinnedWindows(borderFrames(), rules.border, framed);
    }
}

} // namespace

void applyAll(EngineContext& engine) {
    // A command that runs inside a waiting pass may ask for a pass of its own:
    // that one is skipped, and the pass it interrupted starts over instead.
    PassFlags& pass = engine.pass;
    if (pass.running || pass.stopped) {
        return;
    }
    pass.running = true;
    const scope_exit done{[&pass] { pass.running = false; }};
    for (int attempt = 0; attempt < 3; ++attempt) {
        pass.start = pass.interruptions;
        runPass(engine);
        if (!passInterrupted(engine) || pass.stopped) {
            return;
        }
    }
}

} // namespace tovalin
