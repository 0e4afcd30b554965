#pragma once

#include "engine/engine_context.h"

namespace tovalin {

// Gives one window its normal z-order back and forgets it.
void releaseTopmost(EngineContext& engine, HWND window);
void releaseAllTopmost(EngineContext& engine);
// Only the windows whose best rule is the rule at that index.
void releaseTopmostForRule(EngineContext& engine, int ruleIndex);

} // namespace tovalin
