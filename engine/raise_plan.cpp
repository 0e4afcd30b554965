#include "engine/raise_plan.h"

namespace tovalin {

std::vector<Placement> planRaises(const std::vector<StackEntry>& topFirst, size_t pinnedCount) {
    // Where each pinned window stands, and whether it may stay there: topmost,
    // with nothing that is not topmost above it.
    std::vector<int> position(pinnedCount, -1);
    std::vector<bool> mayStay(pinnedCount, false);
    bool lowerAbove = false;
    for (size_t i = 0; i < topFirst.size(); ++i) {
        const StackEntry& entry = topFirst[i];
        if (entry.pinnedRank >= 0 && static_cast<size_t>(entry.pinnedRank) < pinnedCount) {
            const auto rank = static_cast<size_t>(entry.pinnedRank);
            position[rank] = static_cast<int>(i);
            mayStay[rank] = entry.topmost && !lowerAbove;
        } else if (entry.pinnedRank < 0 && !entry.topmost) {
            lowerAbove = true;
        }
    }
    // The most windows that may stay and already stand in rank order (the
    // longest run of rising positions) stay; only the others move.
    std::vector<int> length(pinnedCount, 0);
    std::vector<int> before(pinnedCount, -1);
    int best = -1;
    for (size_t r = 0; r < pinnedCount; ++r) {
        if (!mayStay[r]) {
            continue;
        }
        length[r] = 1;
        for (size_t q = 0; q < r; ++q) {
            if (mayStay[q] && position[q] < position[r] && length[q] + 1 > length[r]) {
                length[r] = length[q] + 1;
                before[r] = static_cast<int>(q);
            }
        }
        if (best < 0 || length[r] > length[static_cast<size_t>(best)]) {
            best = static_cast<int>(r);
        }
    }
    std::vector<bool> stays(pinnedCount, false);
    int firstStaying = -1;
    for (int r = best; r >= 0; r = before[static_cast<size_t>(r)]) {
        stays[static_cast<size_t>(r)] = true;
        firstStaying = r;
    }

    std::vector<Placement> plan;
    HWND previous = nullptr;
    for (size_t r = 0; r < pinnedCount; ++r) {
        if (position[r] < 0) {
            continue;
        }
        const HWND window = topFirst[static_cast<size_t>(position[r])].window;
        if (stays[r]) {
            previous = window;
            continue;
        }
        HWND after = previous;
        if (!after) {
            // The highest pinned window goes right below the other programs'
            // topmost windows above the pinned ones that stay (or above
            // itself), at the very top only where there are none.
            const int limit =
                firstStaying >= 0 ? position[static_cast<size_t>(firstStaying)] : position[r];
            after = HWND_TOPMOST;
            for (int i = 0; i < limit; ++i) {
                const StackEntry& entry = topFirst[static_cast<size_t>(i)];
                if (entry.pinnedRank < 0 && entry.topmost) {
                    after = entry.window;
                }
            }
        }
        plan.push_back({window, after});
        previous = window;
    }
    return plan;
}

} // namespace tovalin
