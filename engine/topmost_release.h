#pragma once

#include "engine/engine_context.h"
#include "engine/responsive.h"

namespace tovalin {

// Gives one window its normal z-order back and forgets it.
void releaseTopmost(EngineContext& engine, HWND window, ResponsivenessCache* cache = nullptr);
void releaseAllTopmost(EngineContext& engine);
// Only the windows whose best rule is the rule at that index.
void releaseTopmostForRule(EngineContext& engine, int ruleIndex);

} // namespace tovalin
