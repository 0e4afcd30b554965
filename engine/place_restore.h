#pragma once

#include "engine/monitor_set.h"
#include "engine/kept_place.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace tovalin {

// A kept window when its set of monitors settled again.
struct RestoreCandidate {
    HWND window = nullptr;
    KeptPlace now;                       // where it is
    std::optional<KeptPlace> remembered; // its place on this set
    // The user moved or resized it since the change: it is no longer where
    // the system's moves left it.
    bool movedByUser = false;
};

enum class RestoreAction {
    Move,          // a normal or snapped window to its frame
    Maximize,      // maximized again on its own monitor, restoring to its rectangle
    PutNormalBack, // left minimized, its restore rectangle put back
};

struct RestoreStep {
    HWND window = nullptr;
    RestoreAction action = RestoreAction::Move;
    KeptPlace place;
};

// What a restore does, window by window. Left alone: a window without a
// place, one the user moved, one in another state than its place's (the
// user maximized, minimized or restored it; the system does not), one
// already at its place, and a place on a monitor that is not in the set.
[[nodiscard]] std::vector<RestoreStep> planRestore(const std::vector<RestoreCandidate>& windows,
                                                   const MonitorSet& monitors);

// Whether the window still is where the system's moves left it.
[[nodiscard]] bool movedSince(const KeptPlace& leftBySystem, const KeptPlace& now);

// A window that moved itself right after its restore is put back once more
// and then left alone.
enum class FollowUp { Watch, PutBack, Done };
[[nodiscard]] FollowUp followUpAfterRestore(const KeptPlace& restored, const KeptPlace& now,
                                            int putBacks);
inline constexpr int kRestoreFollowUpPasses = 3;

} // namespace tovalin
