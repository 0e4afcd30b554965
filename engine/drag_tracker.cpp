/*
 * Keeps the cursor inside a rectangle while the user moves or sizes another program's window, so
 * that the window stays within its rule. A hook reports the start and end of a drag; the start
 * reads how the window is held and tries a first clip, and only if that succeeds do a location
 * hook and a timer run to renew it. Both lead to updateCursorClip, which computes the rectangle
 * afresh from the window as it is now. The end applies the rule to the window itself and releases
 * the cursor. All of this shares one DragTracker, of which the timer's thread uses just the two
 * flags and the message window.
 */
#include "engine/drag_tracker.h"

#include "base/failure_log.h"
#include "base/virtual_screen.h"
#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/rule_edits.h"

namespace tovalin {
namespace {

constexpr DWORD kTickPeriodMs = 16;
// The longest the drag's start waits for the dragged program to answer the hit test.
constexpr UINT kHitTestTimeoutMs = 50;

// Clears just the description of the drag. The hook, the timer and the flags are not touched, so
// stopTracking has to end those first.
void resetDrag(DragTracker& tracker) {
    tracker.clipState = CursorClipState{};
    tracker.trackedWindow = nullptr;
    tracker.mode = DragMode::Idle;
    tracker.edges = Edges{};
    tracker.sizeGrabOffset = POINT{0, 0};
    tracker.moveGrabOffset = POINT{0, 0};
}

// Runs on a thread-pool thread: it only asks the UI thread to do the tick,
// at most one request at a time.
void CALLBACK timerTick(PVOID parameter, BOOLEAN) {
    auto* tracker = static_cast<DragTracker*>(parameter);
    if (!tracker || tracker->stopFlag.load() != 0) {
        return;
    }
    // exchange gives 0 only if no request is waiting. If posting fails, the flag must be cleared
    // again, since no message will arrive to do it and ticks would stop for good.
    if (tracker->tickPending.exchange(1) == 0 &&
        !PostMessageW(tracker->messageWindow, WM_DRAGTICK, 0, 0)) {
        tracker->tickPending.store(0);
    }
}

// The hooks' callbacks carry no context: they serve the process-wide tracker.
void CALLBACK moveSizeCallback(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId,
                               DWORD, DWORD) {
    // Keeps events about the window itself and drops those about parts of it, such as a scroll bar
    // or a child element.
    if (objectId != OBJID_WINDOW || childId != CHILDID_SELF) {
        return;
    }
    if (event == EVENT_SYSTEM_MOVESIZESTART) {
        onMoveSizeStart(dragTracker(), window);
    } else if (event == EVENT_SYSTEM_MOVESIZEEND) {
        onMoveSizeEnd(dragTracker(), window);
    }
}

// The hook covers every other program, so events for windows that are not being dragged arrive
// here too and are dropped. The test for a null window keeps it from matching an empty
// trackedWindow.
void CALLBACK locationCallback(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId,
                               DWORD, DWORD) {
    DragTracker& tracker = dragTracker();
    if (event == EVENT_OBJECT_LOCATIONCHANGE && objectId == OBJID_WINDOW &&
        childId == CHILDID_SELF && window && window == tracker.trackedWindow) {
        (void)updateCursorClip(tracker, window);
    }
}

// Checked at the start and again at each update, because the window can be closed, minimized or
// maximized, or the rules switched off, during the drag.
bool isUsableDragTarget(const DragTracker& tracker, HWND window) {
    return tracker.engine && tracker.engine->ruleSet.enabled && window && IsWindow(window) &&
           !IsIconic(window) && !IsZoomed(window);
}

} // namespace

DragTracker& dragTracker() {
    static DragTracker tracker;
    return tracker;
}

// May be called again: an existing hook is kept. Out-of-context events are delivered through the
// message loop of the thread that set the hook, so call this on a thread that runs one, and
// uninstall on the same thread.
bool install(DragTracker& tracker) {
    if (tracker.moveSizeHook) {
        return true;
    }
    tracker.moveSizeHook.reset(SetWinEventHook(EVENT_SYSTEM_MOVESIZESTART, EVENT_SYSTEM_MOVESIZEEND,
                                               nullptr, moveSizeCallback, 0, 0,
                                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    if (!tracker.moveSizeHook) {
        logFailure(L"Drag hook (SetWinEventHook move/size) not set", 0, GetLastError());
    }
    return static_cast<bool>(tracker.moveSizeHook);
}

// The hook goes first, so that no new drag can begin once tracking has been stopped.
void uninstall(DragTracker& tracker) {
    tracker.moveSizeHook.reset();
    stopTracking(tracker);
}

namespace {

// One limit pair of the tracked window's rule; an inactive axis gives 0.
SizeLimit effectiveLimit(const EngineContext& engine, HWND window, bool maximum) {
    if (IsZoomed(window)) {
        return {};
    }
    const std::optional<Rule> rule = ruleForTrackedWindow(engine, window);
    if (!rule) {
        return {};
    }
    // An active minimum width of 300 with the height limit inactive gives 300 by 0.
    SizeLimit limit{widthLimitActive(*rule) ? (maximum ? rule->maxWidth : rule->minWidth) : 0,
                    heightLimitActive(*rule) ? (maximum ? rule->maxHeight : rule->minHeight) : 0,
                    false};
    // Set from the values, so a limit that is active but 0 on both axes counts as absent.
    limit.present = limit.width > 0 || limit.height > 0;
    return limit;
}

} // namespace

SizeLimit effectiveMinimumFor(const EngineContext& engine, HWND window) {
    return effectiveLimit(engine, window, false);
}

SizeLimit effectiveMaximumFor(const EngineContext& engine, HWND window) {
    return effectiveLimit(engine, window, true);
}

bool applyClip(const RECT& rect) {
    const RECT clip = normalizeClipRect(rect);
    return ClipCursor(&clip) != FALSE;
}

// True only when a clip was really set. onMoveSizeStart uses that to decide whether to track; the
// hook and the tick ignore it, and a false there leaves the previous clip in force.
bool updateCursorClip(DragTracker& tracker, HWND window) {
    if (!isUsableDragTarget(tracker, window)) {
        return false;
    }
    // The visible frame, as the rules and the grab offsets count it.
    const std::optional<WindowFrame> frame = readWindowFrame(window);
    POINT p;
    if (!frame || !GetCursorPos(&p)) {
        return false;
    }
    const RECT& w = frame->visible;
    const EngineContext& engine = *tracker.engine;
    if (tracker.mode == DragMode::Sizing) {
        std::optional<RECT> candidate = sizingClipRect(
            w, p, tracker.edges, effectiveMinimumFor(engine, window),
            effectiveMaximumFor(engine, window), moveRegionForTrackedWindow(engine, window),
            screenBounds(readVirtualScreen()));
        // With the right edge allowed up to 900 and the cursor grabbed 4 pixels to its right, the
        // cursor may go to 904. On an axis that is not being sized the offset is 0.
        if (candidate) {
            // Allowed edge positions become allowed cursor positions.
            candidate->left += tracker.sizeGrabOffset.x;
            candidate->right += tracker.sizeGrabOffset.x;
            candidate->top += tracker.sizeGrabOffset.y;
            candidate->bottom += tracker.sizeGrabOffset.y;
        }
        const ClipStep step = advanceClipState(tracker.clipState, candidate, p);
        // Stored even when there is nothing to apply, because the next update narrows from it.
        tracker.clipState = step.state;
        return step.apply ? applyClip(*step.apply) : false;
    }
    if (tracker.mode == DragMode::Moving) {
        const std::optional<RECT> region = moveRegionForTrackedWindow(engine, window);
        if (!region) {
            return false;
        }
        // Needs no memory between updates: moveClipRect uses only the window's size, so the result
        // does not shift as the window travels.
        const std::optional<RECT> clip = moveClipRect(*region, w, tracker.moveGrabOffset);
        return clip ? applyClip(*clip) : false;
    }
    return false;
}

// Reads the grip, fills in the tracker, then tries a first clip. Each early return comes before
// trackedWindow is set, so the drag is left untracked.
void onMoveSizeStart(DragTracker& tracker, HWND window) {
    if (!isUsableDragTarget(tracker, window)) {
        return; // maximized and minimized windows are never tracked
    }
    tracker.clipState = CursorClipState{};
    // The dragged window lives on, so its process id cannot be reused meanwhile.
    startRound(tracker.engine->processNames);

    POINT cursor;
    const std::optional<WindowFrame> frame = readWindowFrame(window);
    if (!frame || !GetCursorPos(&cursor)) {
        return;
    }
    DWORD_PTR answer = 0;
    std::optional<LRESULT> hit;
    // WM_NCHITTEST takes screen coordinates packed into two 16-bit halves. If the program is hung
    // or too slow, hit stays empty and dragGripFor judges by the cursor's distance instead.
    if (SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y),
                            SMTO_ABORTIFHUNG, kHitTestTimeoutMs, &answer)) {
        hit = static_cast<LRESULT>(answer);
    }
    // A sizing frame of 4 pixels gives a margin of 12.
    const std::optional<DragGrip> grip =
        dragGripFor(*frame, cursor, hit, GetSystemMetrics(SM_CXSIZEFRAME) + 8);
    if (!grip) {
        return;
    }
    if (grip->sizing) {
        tracker.mode = DragMode::Sizing;
        tracker.edges = grip->edges;
        tracker.sizeGrabOffset = grip->sizeGrabOffset;
    } else {
        // Moves are tracked only for windows with a move region.
        if (!moveRegionForTrackedWindow(*tracker.engine, window)) {
            return;
        }
        tracker.moveGrabOffset = grip->moveGrabOffset;
        tracker.mode = DragMode::Moving;
    }
    // Mode, edges and offsets must be set by now, as updateCursorClip reads them.
    tracker.trackedWindow = window;
    // No clip means nothing limits this drag: stopTracking then clears the fields just filled in,
    // and neither timer nor location hook is started.
    if (updateCursorClip(tracker, window)) {
        startTracking(tracker);
    } else {
        stopTracking(tracker);
    }
}

void onMoveSizeEnd(DragTracker& tracker, HWND window) {
    // A drag that was not tracked left trackedWindow null, so its end does nothing here. An end
    // event without a window is taken as the end of the tracked drag.
    if (!tracker.trackedWindow || (window && window != tracker.trackedWindow)) {
        return;
    }
    // The clip only guides the cursor; here the rule is applied to the window's final place and
    // size. The window may have closed meanwhile, and then only the cleanup remains.
    if (tracker.engine && IsWindow(tracker.trackedWindow)) {
        // A copy: limiting the window waits for its program, and a command
        // handled meanwhile may replace the rules.
        if (const std::optional<Rule> tracked =
                ruleForTrackedWindow(*tracker.engine, tracker.trackedWindow)) {
            const Rule copy = ruleOnMonitors(*tracked, readMonitorAreas());
            applySizeAndRegion(*tracker.engine, tracker.trackedWindow, copy,
                               GetWindowLongPtrW(tracker.trackedWindow, GWL_STYLE));
        }
    }
    stopTracking(tracker);
}

void startTracking(DragTracker& tracker) {
    // Must come before the timer is created: its first tick is due at once and would return
    // without posting while the flag is set.
    tracker.stopFlag.exchange(0);
    if (!tracker.locationHook) {
        tracker.locationHook.reset(SetWinEventHook(
            EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, locationCallback, 0,
            0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
        // Tracking goes on without this hook; the timer alone then renews the clip.
        if (!tracker.locationHook) {
            logFailure(L"Drag hook (SetWinEventHook location) not set", 0, GetLastError());
        }
    }
    HANDLE timer = nullptr;
    // The timer keeps the tracker's address, so the tracker must outlive it. A timer that is
    // already running is kept.
    if (!tracker.timer && CreateTimerQueueTimer(&timer, nullptr, timerTick, &tracker, 0,
                                                kTickPeriodMs, WT_EXECUTEDEFAULT)) {
        tracker.timer.reset(timer);
    }
}

// Also called when nothing is tracked, by uninstall and after a failed first clip; the resets then
// have nothing to release.
void stopTracking(DragTracker& tracker) {
    ClipCursor(nullptr);
    // Set before the timer is ended, so that a tick starting in between posts nothing.
    tracker.stopFlag.exchange(1);
    // Waits for a tick that is running; the tick only posts, so this is short.
    tracker.timer.reset();
    tracker.locationHook.reset();
    resetDrag(tracker);
}

void onDragTick(DragTracker& tracker) {
    // Cleared before any return. If a late tick left it at 1, the timer of the next drag would
    // never post.
    tracker.tickPending.store(0);
    // A tick posted before the stop arrives after it: it must not clip.
    if (tracker.stopFlag.load() != 0) {
        return;
    }
    // updateCursorClip would merely return false once the rules are off and leave the cursor
    // confined, so the stop has to be made here.
    if (tracker.engine && !tracker.engine->ruleSet.enabled) {
        stopTracking(tracker);
        return;
    }
    // Renews the clip even when the window has not moved, as the cursor's clip is shared by all
    // programs and another may have changed it.
    if (tracker.trackedWindow) {
        (void)updateCursorClip(tracker, tracker.trackedWindow);
    }
}

} // namespace tovalin
