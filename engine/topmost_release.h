#pragma once

#include "engine/engine_context.h"
#include "engine/responsive.h"

#include <vector>

namespace tovalin {

// Remembers a window a pass pins; topmostBefore: whether it was topmost right
// before this pass raised it (or found it at the top). A window first seen
// topmost was made so by its own program; one raised from below is ours from
// then on.
void rememberPinned(EngineContext& engine, HWND window, bool topmostBefore);

// The top-level windows the window owns, directly or through others, and
// those of them that are topmost now.
[[nodiscard]] std::vector<HWND> windowsOwnedBy(HWND owner);
[[nodiscard]] std::vector<HWND> topmostWindowsOwnedBy(HWND owner);

// Whether this program keeps the window on top: a rule pins it, and this
// program raised it from not topmost. A window topmost on its own is not.
[[nodiscard]] bool keepsOnTop(const EngineContext& engine, HWND window);
// Those windows, in no particular order.
[[nodiscard]] std::vector<HWND> windowsKeptOnTop(const EngineContext& engine);

// Forgets one pinned window and, when this program raised it, gives it its
// normal z-order back. A window topmost on its own stays as it is.
void releaseTopmost(EngineContext& engine, HWND window, ResponsivenessCache* cache = nullptr);
void releaseAllTopmost(EngineContext& engine);
// Only the windows that the rule at that index pins. They are all found
// before the first release, which can handle sent messages that change the
// rules: the index is never read after one.
// With stillPinning, the windows that those rules pin all the same stay as
// they are: a release and a raise right after it could cross.
void releaseTopmostForRule(EngineContext& engine, int ruleIndex,
                           const RuleSet* stillPinning = nullptr);

} // namespace tovalin
