#pragma once

#include <cstdint>
#include <string>

namespace tovalin {

// How long a set of monitors must stay quiet before its places count.
inline constexpr uint64_t kSettleMs = 2000;
// A window that never stops moving (a program animating itself) does not
// keep the set from settling past this.
inline constexpr uint64_t kSettleLimitMs = 20000;

// What one pass saw.
struct SettleInput {
    uint64_t now = 0;    // milliseconds
    std::wstring key;    // the monitor set, read at the start of the pass
    bool event = false;  // a display, power or session event came since the last pass
    int systemMoves = 0; // windows that moved since the last pass, not by the user
};

struct SettleState {
    std::wstring settledKey; // the set whose places count now; empty before the first
    bool settled = false;
    std::wstring lastKey;     // read by the last pass
    uint64_t quietSince = 0;  // the last change or event
    uint64_t unsettledAt = 0; // when it stopped being settled
    int quietPasses = 0;      // in a row, without a move of the system's
};

enum class SettleOutcome {
    Unsettled,   // nothing may be captured or restored
    JustSettled, // settled at this pass: restore, then capture
    Settled,     // capture
};

// The set is compared at every pass. A change of the set or an event makes
// it unsettled; it settles when neither came for kSettleMs, two passes in a
// row saw no move of the system's, and the monitors read the same twice.
[[nodiscard]] SettleOutcome settleStep(SettleState& state, const SettleInput& input);

// After the set was read once more at the end of a pass: a different set
// unsettles it again, and what the pass captured does not count.
[[nodiscard]] bool stillSettled(SettleState& state, const std::wstring& keyAgain, uint64_t now);

// An event that came between passes (the message handlers).
void noteSettleEvent(SettleState& state, uint64_t now);

} // namespace tovalin
