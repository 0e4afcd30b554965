#pragma once

#include "engine/place_settle.h"
#include "engine/places_file.h"
#include "engine/kept_place.h"
#include "rules/rule.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace tovalin {

// What the engine knows of one window whose places it keeps.
struct KeptWindow {
    WindowIdentity identity;
    RECT lastRect{}; // its window rectangle at the last pass
    KeptPlace place; // read in full when that rectangle changed
    // Where it was when the current set of monitors settled: a move after
    // that is the user's.
    std::optional<KeptPlace> leftBySystem;
    bool movedByUser = false;                 // decided when the set last changed
    std::map<std::wstring, KeptPlace> places; // by set key
    PlaceTime lastSeen = 0;
    bool initialPosition = false; // a rule puts it somewhere when it shows
    // Shown since the set last settled (Tovalin's start among them): its
    // rule's initial position wins over its place.
    bool shownAnew = true;
    // After a restore: the place it was put at and how many passes it is watched.
    std::optional<KeptPlace> restoredTo;
    int watchPasses = 0;
    int putBacks = 0;
};

// The places of the windows, what the monitors do, and places.txt.
struct PlaceKeeper {
    SettleState settle;
    bool wasSettled = false;
    std::unordered_map<HWND, KeptWindow> windows;
    // Places of windows that are not open now, found again by identity.
    std::vector<RememberedWindow> closed;
    std::map<std::wstring, PlacedSet> sets; // by key
    // A display, power or session event came since the last pass.
    bool eventPending = false;
    // places.txt: read once, written at most every kWriteEveryMs while places change.
    bool loaded = false;
    bool changed = false;
    uint64_t lastWriteMs = 0;
    // What "Keep window places" turns back on to: what the file had.
    KeepPlaces lastOn = KeepPlaces::All;
    // The windows "all" keeps: Tovalin's candidate test, asked once per window.
    bool (*candidateTest)(HWND window, HWND mainWindow) = nullptr;
    std::unordered_map<HWND, bool> candidates;
    // Told when places.txt could not be read and was set aside.
    std::function<void()> onSetAside;
    // Tests set the clocks.
    uint64_t (*tickNow)() = nullptr;
    PlaceTime (*timeNow)() = nullptr;
};

inline constexpr uint64_t kPlacesWriteEveryMs = 10000;

} // namespace tovalin
