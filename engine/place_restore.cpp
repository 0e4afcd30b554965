/*
 * Works out which windows go back to their remembered places, purely by comparing values: no
 * window is read or moved here. planRestore turns candidates into steps for its caller to carry
 * out, and followUpAfterRestore judges a restored window through movedSince. Both compare only
 * what counts in the window's state: frame, monitor or restore rectangle.
 */
#include "engine/place_restore.h"

namespace tovalin {
namespace {

bool overlaps(const RECT& a, const RECT& b) {
    // Strict comparisons: a rectangle starting at x = 1280 does not overlap a monitor whose right
    // edge is 1280.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool onSomeMonitor(const RECT& rect, const MonitorSet& monitors) {
    for (const MonitorInfo& m : monitors) {
        if (overlaps(rect, m.monitor)) {
            return true;
        }
    }
    return false;
}

// A workspace rectangle lies at most a taskbar's width off its screen
// position; it must still touch a monitor then.
bool normalOnSomeMonitor(const RECT& normal, const MonitorSet& monitors) {
    for (const MonitorInfo& m : monitors) {
        RECT grown = m.monitor;
        // Only a taskbar at the left or top shifts workspace coordinates. With one 40 high at the
        // top, a window at screen y 0 to 30 is stored as -40 to -10, so the monitor's top is taken
        // as -40 and they still overlap.
        grown.left -= m.work.left - m.monitor.left;
        grown.top -= m.work.top - m.monitor.top;
        if (overlaps(normal, grown)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool operator==(const KeptPlace& a, const KeptPlace& b) {
    return a.state == b.state && sameRect(a.frame, b.frame) && sameRect(a.normal, b.normal) &&
           a.restoresMaximized == b.restoresMaximized && a.monitor == b.monitor;
}

bool movedSince(const KeptPlace& leftBySystem, const KeptPlace& now) {
    if (leftBySystem.state != now.state) {
        return true;
    }
    switch (now.state) {
    case PlaceState::Normal:
        return !sameRect(leftBySystem.frame, now.frame);
    case PlaceState::Maximized:
        // A changed restore rectangle alone does not count as a move here.
        return leftBySystem.monitor != now.monitor;
    case PlaceState::Minimized:
        return !sameRect(leftBySystem.normal, now.normal);
    }
    return true;
}

std::vector<RestoreStep> planRestore(const std::vector<RestoreCandidate>& windows,
                                     const MonitorSet& monitors) {
    std::vector<RestoreStep> steps;
    for (const RestoreCandidate& w : windows) {
        // The empty test must stay first, since the state test reads through the optional.
        if (!w.remembered || w.movedByUser || w.remembered->state != w.now.state) {
            continue;
        }
        const KeptPlace& place = *w.remembered;
        switch (place.state) {
        case PlaceState::Normal:
            if (!sameRect(place.frame, w.now.frame) && onSomeMonitor(place.frame, monitors)) {
                steps.push_back({w.window, RestoreAction::Move, place});
            }
            break;
        case PlaceState::Maximized:
            if (place.monitor != w.now.monitor && findMonitor(monitors, place.monitor) &&
                normalOnSomeMonitor(place.normal, monitors)) {
                steps.push_back({w.window, RestoreAction::Maximize, place});
            }
            break;
        case PlaceState::Minimized:
            if (!sameRect(place.normal, w.now.normal) &&
                normalOnSomeMonitor(place.normal, monitors)) {
                steps.push_back({w.window, RestoreAction::PutNormalBack, place});
            }
            break;
        }
    }
    return steps;
}

FollowUp followUpAfterRestore(const KeptPlace& restored, const KeptPlace& now, int putBacks) {
    if (!movedSince(restored, now)) {
        return FollowUp::Watch;
    }
    // putBacks is only read here, so the caller must count: 0 gives PutBack, 1 gives Done.
    return putBacks < 1 ? FollowUp::PutBack : FollowUp::Done;
}

} // namespace tovalin
