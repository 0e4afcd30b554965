#pragma once

#include "base/virtual_screen.h"
#include "engine/eligibility.h"
#include "engine/engine_context.h"
#include "engine/responsive.h"
#include "engine/window_frame.h"
#include "engine/window_places.h"

#include <vector>

namespace tovalin {

// None shows a window: one its program hid while the pass was busy elsewhere
// stays hidden.
inline constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
inline constexpr UINT kResizeFlags = SWP_NOZORDER | SWP_NOACTIVATE;
inline constexpr UINT kZOrderFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
inline constexpr UINT kReleaseFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

struct ConstrainedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool changed = false;
};

struct ClampedPosition {
    int x = 0;
    int y = 0;
    bool changed = false;
};

// Pure geometry of the pass.
[[nodiscard]] ClampedPosition clampPositionToRegion(const RECT& window, const Rule& rule);
// Where a window of that size goes for an initial position: the position
// itself while some part of the window lies on a monitor's work area there;
// otherwise into the work area of the nearest monitor, whole where it fits,
// its top-left corner at the area's where it does not. No monitors: as given.
[[nodiscard]] POINT reachablePosition(POINT position, SIZE size,
                                      const std::vector<MonitorArea>& monitors);
// The rule as the pass applies it on these monitors: a move region that lies
// on none of them is left out (the rule in the file keeps it).
[[nodiscard]] Rule ruleOnMonitors(const Rule& rule, const std::vector<MonitorArea>& monitors);
[[nodiscard]] ConstrainedRect computeConstrainedRect(const RECT& window, const Rule& rule);
[[nodiscard]] bool maximizedSizeViolatesLimits(int width, int height, const Rule& rule);
// The same in the window's own terms: the rule holds the visible frame, and
// the answer is where SetWindowPos puts the window for that, with its margins;
// nothing when the rule holds it already.
[[nodiscard]] std::optional<RECT> limitedOuterRect(const WindowFrame& frame, const Rule& rule);
[[nodiscard]] std::optional<POINT> regionOuterPosition(const WindowFrame& frame, const Rule& rule);
// The visible top-left corner at the initial position (see reachablePosition).
[[nodiscard]] POINT initialOuterPosition(const WindowFrame& frame, POINT position,
                                         const std::vector<MonitorArea>& monitors);

// The pass: reload the rules, then initial positions, the size limits and the
// move region, topmost, the opacity step (opacity.h) and the frames around
// the pinned windows (border_frames.h).
void applyAll(EngineContext& engine);
// True while a pass runs, also while it waits on another program's window.
[[nodiscard]] bool isPassRunning(const EngineContext& engine);
// While a pass waits on another program's window, this thread handles sent
// messages, and a command may run then. Every command counts: the pass it ran
// inside stops before its next raise or move, so its old copy of the rules
// cannot undo the command, and starts over.
void interruptPass(EngineContext& engine);
// After the release at exit no pass raises or moves anything any more.
void stopPasses(EngineContext& engine);
[[nodiscard]] bool passInterrupted(const EngineContext& engine);
// Every top-level window with its title and best rule, from one enumeration;
// `seen` gets every visible titled window too.
[[nodiscard]] std::vector<EligibleWindow>
examineAllWindows(const EngineContext& engine, const RuleSet& rules,
                  std::vector<TitledWindow>* seen = nullptr);
// Leaves out the windows this program may not change, asking about each
// window once while it stays; cloaked windows stay in, marked as such (see
// window_access.h).
void skipShieldedWindows(EngineContext& engine, std::vector<EligibleWindow>& windows);
// Whether the pass leaves the window alone for that reason.
[[nodiscard]] bool isShieldedForEngine(const EngineContext& engine, HWND window);
void applyInitialPositions(EngineContext& engine, const std::vector<EligibleWindow>& windows,
                           const std::vector<MonitorArea>& monitors,
                           ResponsivenessCache* cache = nullptr);
// One step for the size limits and the move region, from the window's style
// as read: the size within the limits and the window inside its region (a
// maximized window only for its limits, a minimized one not at all). True
// when it changed or tried to change the window.
bool applySizeAndRegion(const EngineContext& engine, HWND window, const Rule& rule, LONG_PTR style,
                        ResponsivenessCache* cache = nullptr);

// Every top-level window, in Z order.
[[nodiscard]] std::vector<HWND> topLevelWindows();

} // namespace tovalin
