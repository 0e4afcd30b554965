/*
 * Decides when a set of monitors has been quiet long enough for its window places to count. A pass
 * feeds its reading to settleStep and can hand a second reading to stillSettled, while events
 * between passes enter through noteSettleEvent. They share one SettleState, whose timers unsettle
 * restarts.
 */
#include "engine/place_settle.h"

namespace tovalin {
namespace {

void unsettle(SettleState& state, uint64_t now) {
    // Only leaving the settled state stamps unsettledAt, so repeated changes restart the quiet
    // time but not the wait limit for moving windows.
    if (state.settled) {
        state.unsettledAt = now;
    }
    state.settled = false;
    state.quietSince = now;
    state.quietPasses = 0;
}

} // namespace

SettleOutcome settleStep(SettleState& state, const SettleInput& input) {
    const bool firstRead = state.lastKey.empty() && state.settledKey.empty() && !state.settled &&
                           state.quietSince == 0;
    const bool changed = input.key != state.lastKey;
    state.lastKey = input.key;
    // quietSince is back-dated: a first read at 10000 stores 8000, so the quiet time has already
    // passed at the next pass.
    if (firstRead) {
        // At start the set has not just changed, but it has not been read twice either.
        state.quietSince = input.now - (input.now < kSettleMs ? input.now : kSettleMs);
        state.unsettledAt = input.now;
        state.quietPasses = 0;
        return SettleOutcome::Unsettled;
    }
    if (changed || input.event || input.key.empty()) {
        unsettle(state, input.now);
        return SettleOutcome::Unsettled;
    }
    if (state.settled) {
        return SettleOutcome::Settled;
    }
    state.quietPasses = input.systemMoves > 0 ? 0 : state.quietPasses + 1;
    const bool quiet = input.now - state.quietSince >= kSettleMs;
    const bool movesDone =
        state.quietPasses >= 2 || input.now - state.unsettledAt >= kSettleLimitMs;
    if (!quiet || !movesDone) {
        return SettleOutcome::Unsettled;
    }
    state.settled = true;
    state.settledKey = input.key;
    return SettleOutcome::JustSettled;
}

bool stillSettled(SettleState& state, const std::wstring& keyAgain, uint64_t now) {
    if (keyAgain == state.lastKey) {
        return true;
    }
    // Storing the new key keeps the next settleStep from counting the same change twice.
    state.lastKey = keyAgain;
    unsettle(state, now);
    return false;
}

void noteSettleEvent(SettleState& state, uint64_t now) {
    unsettle(state, now);
}

} // namespace tovalin
