#pragma once

#include "engine/eligibility.h"
#include "engine/engine_context.h"
#include "engine/responsive.h"

#include <string>
#include <vector>

namespace tovalin {

// A visible, titled top-level window as the pass read it.
struct TitledWindow {
    HWND window = nullptr;
    std::wstring title;
};

// One pass's step: reads the monitors and the kept windows' rectangles,
// decides whether the set has settled, puts windows back when a set with
// places settled, remembers places while it stays settled, and writes
// places.txt now and then. Does nothing while @keep-places is off.
void keepWindowPlaces(EngineContext& engine, const std::vector<EligibleWindow>& ruled,
                      const std::vector<TitledWindow>& seen, ResponsivenessCache* cache);

// A display change, a resume or a session event: the set is not settled.
void noteMonitorEvent(EngineContext& engine);

// places.txt beside config.txt; empty when there is no settings path.
[[nodiscard]] std::wstring placesFilePath(const std::wstring& settingsPath);

// Writes places.txt now when places changed and the set is settled (Exit).
void savePlacesNow(EngineContext& engine);
// Forgets every place and deletes places.txt (the menu item turned off).
void forgetAllPlaces(EngineContext& engine);

// Where the window is, its visible frame read with its window rectangle.
[[nodiscard]] KeptPlace readWindowPlace(HWND window, const RECT& windowRect);

} // namespace tovalin
