#pragma once

#include "engine/engine_context.h"
#include "engine/responsive.h"
#include "rules/rule.h"

#include <windows.h>

#include <vector>

namespace tovalin {

struct EligibleWindow;

// The main window's timer and message that follow the windows of @fade rules.
// Both exist only while such a window does.
inline constexpr UINT_PTR kFadeTimerId = 2;
inline constexpr UINT kFadePeriodMs = 50;
inline constexpr UINT WM_FADETICK = WM_APP + 24; // the foreground changed
// How long a @fade window a chord stepped shows its new value while in front.
inline constexpr ULONGLONG kFadeValueShownMs = 1000;

// Percent of opacity to a layered window's alpha, and back, rounded.
[[nodiscard]] BYTE alphaForPercent(int percent);
[[nodiscard]] int percentForAlpha(BYTE alpha);

// What a window's opacity should be under its rule; reached: the window is
// in front or under the cursor.
struct OpacityGoal {
    enum Kind {
        LetGo, // as it is by itself: what it had is given back
        Own,   // a held window shows its own alpha but stays held; others are left alone
        Alpha, // shown at `alpha`
    } kind = LetGo;
    BYTE alpha = 255;
};
[[nodiscard]] OpacityGoal opacityGoal(const Rule* rule, bool reached);
// The alpha a held window shows for a goal.
[[nodiscard]] BYTE heldAlpha(const OpacityHold& hold, const OpacityGoal& goal);

// One pass's part: every window in `windows` (eligible, with what its rules
// give it) shown at the opacity they give; every other window this program
// changed gets back what it had; the fade timer and hook follow the @fade windows.
void applyOpacity(EngineContext& engine, const std::vector<EligibleWindow>& windows,
                  ResponsivenessCache* cache = nullptr);
// Between passes: the @fade windows follow the foreground and the cursor.
// Light: no enumeration and no read of the file, and no window read at all
// while the foreground window and the window under the pointer stay.
void followFadeWindows(EngineContext& engine);
// A @fade window a chord just stepped shows its value at once and until the
// tick count `until`, in front or under the pointer too; then as before.
void showFadeValue(EngineContext& engine, HWND window, ULONGLONG until);
// Shows one window at a percent (100: as it is) without a rule, as the
// opacity picker previews it; the next pass puts back what the rules say.
void previewOpacity(EngineContext& engine, HWND window, int percent);
// Gives one window, or every window, back what it had. A window of a frozen
// program whose style was added here is made opaque at once, and the style
// goes at a later try while the program stays held.
void releaseOpacity(EngineContext& engine, HWND window, ResponsivenessCache* cache = nullptr);
void releaseAllOpacity(EngineContext& engine);
// The alpha this program shows the window at; 255 for a window it does not hold.
[[nodiscard]] BYTE shownAlpha(const EngineContext& engine, HWND window);
// Clicks pass through the window now, as a click-through rule wants.
[[nodiscard]] bool passesClicksNow(const EngineContext& engine, HWND window);

} // namespace tovalin
