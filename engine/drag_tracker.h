#pragma once

#include "base/unique_resource.h"
#include "engine/clip_geometry.h"
#include "engine/engine_context.h"

#include <windows.h>

#include <atomic>
#include <optional>

namespace tovalin {

// Posted by the 16 ms timer to the tracker's window; the tick's work runs on
// the UI thread, so it never overlaps a pass that replaces the rules.
inline constexpr UINT WM_DRAGTICK = WM_APP + 2;

enum class DragMode : int { Idle = 0, Moving = 1, Sizing = 2 };

// Confines the cursor while the user drags a constrained window.
struct DragTracker {
    EngineContext* engine = nullptr;
    HWND messageWindow = nullptr; // receives WM_DRAGTICK
    unique_hwineventhook moveSizeHook;
    unique_hwineventhook locationHook;
    HWND trackedWindow = nullptr;
    DragMode mode = DragMode::Idle;
    Edges edges;
    POINT sizeGrabOffset{0, 0};
    POINT moveGrabOffset{0, 0};
    CursorClipState clipState;
    unique_timer_queue_timer timer;
    std::atomic<LONG> stopFlag{1};
    std::atomic<LONG> tickPending{0};
};

// The one tracker; the hooks' callbacks reach it.
[[nodiscard]] DragTracker& dragTracker();

// Hooks move/size start and end for every other process.
[[nodiscard]] bool install(DragTracker& tracker);
void uninstall(DragTracker& tracker);

void onMoveSizeStart(DragTracker& tracker, HWND window);
void onMoveSizeEnd(DragTracker& tracker, HWND window);
void startTracking(DragTracker& tracker);
// Frees the cursor; once it returns, no tick sets a clip.
void stopTracking(DragTracker& tracker);
// The tick's work, on the UI thread (WM_DRAGTICK).
void onDragTick(DragTracker& tracker);
[[nodiscard]] bool updateCursorClip(DragTracker& tracker, HWND window);
[[nodiscard]] bool applyClip(const RECT& rect);

[[nodiscard]] SizeLimit effectiveMinimumFor(const EngineContext& engine, HWND window);
[[nodiscard]] SizeLimit effectiveMaximumFor(const EngineContext& engine, HWND window);

} // namespace tovalin
