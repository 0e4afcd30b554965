/*
 * Remembers where windows stand on each set of monitors and puts them back when that set settles
 * again. One pass is keepWindowPlaces: it loads the places file if that is still to do, compares
 * window rectangles with those noted before, lets settleStep judge the monitors, then restores,
 * captures and now and then writes. The state is in engine.places: open windows by handle, closed
 * ones by identity, and the monitor sets their places refer to. Places pass from closed to open
 * through findAgain, and back when the window disappears. Restoring comes before capturing, so
 * that a remembered place is used before it can be overwritten.
 */
#include "engine/window_places.h"

#include "base/names.h"
#include "engine/enforcement.h"
#include "engine/place_restore.h"
#include "engine/window_frame.h"
#include "rules/settings_store.h"

#include <dwmapi.h>

#include <algorithm>
#include <unordered_set>

namespace tovalin {
namespace {

uint64_t systemTick() {
    return GetTickCount64();
}

// Seconds since 1970, from the 100-nanosecond units since 1601 that Windows counts.
// 116444736010000000 units give 10000000 / 10000000 = 1. A clock set before 1970 gives 0, because
// the unsigned subtraction would otherwise wrap to a huge time.
PlaceTime systemTime() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const uint64_t units = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr uint64_t kUnitsTo1970 = 116444736000000000ull;
    return units > kUnitsTo1970 ? (units - kUnitsTo1970) / 10000000 : 0;
}

// A clock set in the keeper replaces the system's. Ticks serve to measure intervals within one
// run; they start again with Windows, so times that go into the file come from timeNow instead.
uint64_t tickNow(const PlaceKeeper& keeper) {
    return keeper.tickNow ? keeper.tickNow() : systemTick();
}

PlaceTime timeNow(const PlaceKeeper& keeper) {
    return keeper.timeNow ? keeper.timeNow() : systemTime();
}

// Back to nothing known; what the program set up stays.
void resetKeeper(PlaceKeeper& keeper) {
    // Whatever is not carried over below falls back to its default, so a new member that must
    // outlive a reset has to be added here.
    PlaceKeeper fresh;
    fresh.lastOn = keeper.lastOn;
    fresh.candidateTest = keeper.candidateTest;
    fresh.onSetAside = std::move(keeper.onSetAside);
    fresh.tickNow = keeper.tickNow;
    fresh.timeNow = keeper.timeNow;
    keeper = std::move(fresh);
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The frame as the user sees it, without the invisible resize borders that GetWindowRect includes.
// When DWM gives no bounds, frameFromReads gets nullopt and has the window rectangle alone to work
// from.
RECT visibleFrame(HWND window, const RECT& windowRect) {
    RECT bounds{};
    const bool read = SUCCEEDED(
        DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof(bounds)));
    return frameFromReads(windowRect, read ? std::optional<RECT>(bounds) : std::nullopt).visible;
}

std::wstring monitorDevice(HWND window) {
    MONITORINFOEXW info{};
    // GetMonitorInfoW fills in szDevice only when cbSize says that this is the larger EX
    // structure.
    info.cbSize = sizeof(info);
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) {
        return L"";
    }
    return info.szDevice;
}

// The places file as it stands now: the open windows and the closed ones.
PlaceBook currentBook(const PlaceKeeper& keeper) {
    PlaceBook book;
    for (const auto& [key, set] : keeper.sets) {
        book.sets.push_back(set);
    }
    for (const auto& [window, kept] : keeper.windows) {
        // An open window with nothing captured yet has nothing to write.
        if (!kept.places.empty()) {
            book.windows.push_back({kept.identity, kept.lastSeen, kept.places});
        }
    }
    book.windows.insert(book.windows.end(), keeper.closed.begin(), keeper.closed.end());
    return book;
}

// Builds the book, cuts it to its limits, then drops from memory the closed windows and sets that
// were cut, so that the next book does not bring them back. Without a settings path it does
// nothing, and the changes stay pending.
void writePlaces(EngineContext& engine, uint64_t nowMs) {
    PlaceKeeper& keeper = engine.places;
    const std::wstring path = placesFilePath(engine.settingsPath);
    if (path.empty()) {
        return;
    }
    PlaceBook book = currentBook(keeper);
    limitPlaceBook(book, timeNow(keeper));
    // What the limits dropped is forgotten here too.
    std::erase_if(keeper.closed, [&](const RememberedWindow& closed) {
        return std::none_of(
            book.windows.begin(), book.windows.end(), [&](const RememberedWindow& w) {
                return w.identity == closed.identity && w.lastSeen == closed.lastSeen;
            });
    });
    std::erase_if(keeper.sets, [&](const auto& entry) {
        return std::none_of(book.sets.begin(), book.sets.end(),
                            [&](const PlacedSet& s) { return s.key == entry.first; });
    });
    // Places are keyed by monitor set. Those of a dropped set go too, or the next book would hold
    // places whose set it does not list.
    for (auto& [window, kept] : keeper.windows) {
        std::erase_if(kept.places,
                      [&](const auto& entry) { return !keeper.sets.count(entry.first); });
    }
    // After a failed write the changes stay marked, so a later pass tries again.
    if (writeSettingsBytes(path, formatPlaceBook(book))) {
        keeper.changed = false;
    }
    // Set after a failure too: the next try from a pass waits the full interval instead of coming
    // at every pass.
    keeper.lastWriteMs = nowMs;
}

// Moves a file that could not be parsed to another name in the same folder, replacing one set
// aside earlier, so at most one is kept under that name.
void setAside(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\');
    const std::wstring aside =
        (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) +
        names::kBrokenPlacesFileName;
    if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(path.c_str()); // never read again as it is
    }
}

// Three outcomes: the bytes, nothing with missing set (no such file or folder), or nothing with
// missing clear (the file could not be read now). loadPlaces gives up on the second and tries
// again after the third.
std::optional<std::string> readWhole(const std::wstring& path, bool& missing) {
    missing = false;
    unique_handle file{CreateFileW(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file) {
        const DWORD error = GetLastError();
        missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > LONGLONG{kMaxPlacesFileBytes}) {
        // A file over the limit is not read. It comes back as the single byte 0xFF, which never
        // occurs in UTF-8, so it reaches the parser as content and is not taken for a failed read
        // that would be repeated at each pass.
        return size.QuadPart > LONGLONG{kMaxPlacesFileBytes}
                   ? std::optional<std::string>(std::string("\xFF"))
                   : std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips the read and gives an empty string. A read that returns fewer bytes than
    // the size promised counts as failed, so half a file is never parsed.
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

void loadPlaces(EngineContext& engine) {
    PlaceKeeper& keeper = engine.places;
    const std::wstring path = placesFilePath(engine.settingsPath);
    if (path.empty()) {
        return; // tried again at the next pass
    }
    // Set before reading, so a missing, empty or set-aside file is not looked for again at every
    // pass. Only a read that failed for another reason clears it.
    keeper.loaded = true;
    bool missing = false;
    const std::optional<std::string> bytes = readWhole(path, missing);
    if (!bytes) {
        if (!missing) {
            keeper.loaded = false; // held by another program: later
        }
        return;
    }
    if (bytes->empty()) {
        return;
    }
    std::optional<PlaceBook> book = parsePlaceBook(*bytes);
    if (!book) {
        setAside(path);
        if (keeper.onSetAside) {
            keeper.onSetAside();
        }
        return;
    }
    limitPlaceBook(*book, timeNow(keeper));
    for (PlacedSet& set : book->sets) {
        // std::move is only a cast here: the set is moved from in the assignment itself, after its
        // key has served for the lookup.
        keeper.sets[set.key] = std::move(set);
    }
    // Window handles mean nothing in a later run, so every window in the file starts as a closed
    // one, even if it was open when the file was written. findAgain then matches them with the
    // windows that are open.
    keeper.closed = std::move(book->windows);
}

// A window seen for the first time takes the places of a closed window of
// its program and class: the one with its title, else one whose title the
// same rule, the longest matching, matches.
void findAgain(const RuleSet& rules, KeptWindow& kept, std::vector<RememberedWindow>& closed) {
    // The entry is erased once its places are moved out, so two new windows with the same title
    // cannot both take them.
    auto take = [&](std::vector<RememberedWindow>::iterator it) {
        kept.places = std::move(it->places);
        closed.erase(it);
    };
    const auto exact = std::find_if(closed.begin(), closed.end(), [&](const RememberedWindow& w) {
        return w.identity == kept.identity;
    });
    if (exact != closed.end()) {
        take(exact);
        return;
    }
    // Without a matching rule there is nothing to tie two different titles together. For example,
    // if rule 4 is the best match for both "Report 1" and "Report 2", a new "Report 2" takes the
    // places of a closed "Report 1" of the same program and class. Among several, the first in the
    // list is taken.
    const int rule =
        findBestRuleIndex(rules, kept.identity.title, knownProgram(kept.identity.program));
    if (rule < 0) {
        return;
    }
    const auto similar = std::find_if(closed.begin(), closed.end(), [&](const RememberedWindow& w) {
        return w.identity.program == kept.identity.program &&
               w.identity.className == kept.identity.className &&
               findBestRuleIndex(rules, w.identity.title, knownProgram(w.identity.program)) == rule;
    });
    if (similar != closed.end()) {
        take(similar);
    }
}

// Carries out one step, or silently nothing when the window does not answer, the pass was
// interrupted or a read fails. Callers do not learn which, so they read the place again afterwards
// instead of assuming that the step worked.
void applyStep(EngineContext& engine, const RestoreStep& step, ResponsivenessCache* cache) {
    if (!windowAnswers(step.window, cache) || passInterrupted(engine)) {
        return;
    }
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement and SetWindowPlacement both require the length to be set first.
    placement.length = sizeof(placement);
    switch (step.action) {
    case RestoreAction::Move: {
        // Through the margins the window has now, as every size and position.
        const std::optional<WindowFrame> frame = readWindowFrame(step.window);
        if (!frame) {
            return;
        }
        // The place holds the visible frame, while SetWindowPos takes the outer rectangle, and a
        // width and height instead of the right and bottom edges: outer edges at 100 and 900 give
        // a width of 800.
        const RECT target = outerRect(step.place.frame, frame->margins);
        SetWindowPos(step.window, nullptr, target.left, target.top, target.right - target.left,
                     target.bottom - target.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    case RestoreAction::Maximize:
        if (!GetWindowPlacement(step.window, &placement)) {
            return;
        }
        // There is no maximize that leaves the window where it is in the
        // Z order: it restores onto its own monitor, then maximizes there.
        placement.rcNormalPosition = step.place.normal;
        // Clears what GetWindowPlacement returned, so that no earlier flag affects the two calls
        // below.
        placement.flags = 0;
        placement.showCmd = SW_SHOWNOACTIVATE;
        SetWindowPlacement(step.window, &placement);
        placement.showCmd = SW_SHOWMAXIMIZED;
        SetWindowPlacement(step.window, &placement);
        return;
    case RestoreAction::PutNormalBack:
        if (!GetWindowPlacement(step.window, &placement)) {
            return;
        }
        placement.rcNormalPosition = step.place.normal;
        // The window stays minimized and inactive. This flag decides what happens when the user
        // opens it later: with it the window comes up maximized, without it at its normal
        // position.
        placement.flags = step.place.restoresMaximized ? WPF_RESTORETOMAXIMIZED : 0;
        placement.showCmd = SW_SHOWMINNOACTIVE;
        SetWindowPlacement(step.window, &placement);
        return;
    }
}

// Used for putting a window back during the follow-up, where there is no plan from planRestore to
// name the action.
RestoreAction restoreActionFor(const KeptPlace& place) {
    switch (place.state) {
    case PlaceState::Maximized:
        return RestoreAction::Maximize;
    case PlaceState::Minimized:
        return RestoreAction::PutNormalBack;
    case PlaceState::Normal:
        break;
    }
    return RestoreAction::Move;
}

// Reads the place again after a change this program made.
void rereadPlace(HWND window, KeptWindow& kept) {
    RECT rect{};
    if (GetWindowRect(window, &rect)) {
        // Noting the new rectangle keeps the next pass from counting this program's own move among
        // the moves that settleStep is told of. If the window is gone, the old values stay.
        kept.lastRect = rect;
        kept.place = readWindowPlace(window, rect);
    }
}

// Applies the planned steps, then starts a watch on each window. The follow-up in later passes
// compares against restoredTo.
void restore(EngineContext& engine, const std::vector<RestoreCandidate>& candidates,
             const MonitorSet& monitors, ResponsivenessCache* cache) {
    for (const RestoreStep& step : planRestore(candidates, monitors)) {
        applyStep(engine, step, cache);
        KeptWindow& kept = engine.places.windows[step.window];
        rereadPlace(step.window, kept);
        // The place the window really reached, not the one asked for: a program may adjust its
        // size, and comparing with the request would look like a move made afterwards.
        kept.restoredTo = kept.place;
        kept.watchPasses = kRestoreFollowUpPasses;
        kept.putBacks = 0;
    }
}

// The windows that keep places at this pass, with their titles.
std::vector<TitledWindow> keptWindows(EngineContext& engine,
                                      const std::vector<EligibleWindow>& ruled,
                                      const std::vector<TitledWindow>& seen) {
    std::vector<TitledWindow> kept;
    PlaceKeeper& keeper = engine.places;
    // In this mode the windows with a rule are kept and no candidate test is needed. In the other,
    // each window seen is put to candidateTest.
    if (engine.ruleSet.keepPlaces == KeepPlaces::Rules) {
        for (const EligibleWindow& entry : ruled) {
            kept.push_back({entry.window, entry.title});
        }
        return kept;
    }
    std::unordered_map<HWND, bool> candidates;
    for (const TitledWindow& window : seen) {
        const auto known = keeper.candidates.find(window.window);
        // The test runs once per window, and its answer is reused as long as the window is seen at
        // each pass. Without a test set, no window is a candidate.
        const bool candidate =
            known != keeper.candidates.end()
                ? known->second
                : keeper.candidateTest && keeper.candidateTest(window.window, engine.ownWindow);
        candidates.emplace(window.window, candidate);
        if (candidate) {
            kept.push_back(window);
        }
    }
    keeper.candidates = std::move(candidates); // only windows still there
    return kept;
}

} // namespace

bool passInterruptedForPlaces(const EngineContext& engine);

// Cuts after the last backslash and appends the file name, so "C:\a\config.txt" gives a file in
// "C:\a\". A path without a backslash names no folder and gives an empty string, which callers
// take as no file.
std::wstring placesFilePath(const std::wstring& settingsPath) {
    const size_t slash = settingsPath.find_last_of(L'\\');
    if (settingsPath.empty() || slash == std::wstring::npos) {
        return L"";
    }
    return settingsPath.substr(0, slash + 1) + names::kPlacesFileName;
}

// Reads the state from the window style, and the normal position from the window placement. Fields
// that do not apply to the state keep their defaults: a minimized window gets no frame, as Windows
// parks it off the screen, and only a maximized one gets a monitor.
KeptPlace readWindowPlace(HWND window, const RECT& windowRect) {
    KeptPlace place;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    const bool placed = GetWindowPlacement(window, &placement) != FALSE;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (style & WS_MINIMIZE) {
        place.state = PlaceState::Minimized;
        place.restoresMaximized = placed && (placement.flags & WPF_RESTORETOMAXIMIZED);
    } else {
        place.state = (style & WS_MAXIMIZE) ? PlaceState::Maximized : PlaceState::Normal;
        place.frame = visibleFrame(window, windowRect);
        if (place.state == PlaceState::Maximized) {
            place.monitor = monitorDevice(window);
        }
    }
    if (placed) {
        // In the workspace coordinates of WINDOWPLACEMENT, not the screen coordinates of the
        // frame. It goes back through SetWindowPlacement unchanged, so the two must not be mixed.
        place.normal = placement.rcNormalPosition;
    }
    return place;
}

// Only leaves a mark for the next pass, which clears it. Several events before that pass count as
// one.
void noteMonitorEvent(EngineContext& engine) {
    engine.places.eventPending = true;
}

void savePlacesNow(EngineContext& engine) {
    PlaceKeeper& keeper = engine.places;
    // Does not wait for the write interval. While the monitors are unsettled nothing is written.
    if (keeper.changed && keeper.settle.settled) {
        writePlaces(engine, tickNow(keeper));
    }
}

void forgetAllPlaces(EngineContext& engine) {
    PlaceKeeper& keeper = engine.places;
    // Memory is cleared before the file is deleted, so no later write can bring the old places
    // back.
    resetKeeper(keeper);
    const std::wstring path = placesFilePath(engine.settingsPath);
    if (!path.empty()) {
        DeleteFileW(path.c_str());
    }
}

void keepWindowPlaces(EngineContext& engine, const std::vector<EligibleWindow>& ruled,
                      const std::vector<TitledWindow>& seen, ResponsivenessCache* cache) {
    PlaceKeeper& keeper = engine.places;
    if (engine.ruleSet.keepPlaces == KeepPlaces::Off) {
        // True at the first pass after turning off, if there was anything to keep. The reset
        // empties both lists, so later passes skip the save.
        if (!keeper.windows.empty() || !keeper.closed.empty()) {
            savePlacesNow(engine);
            resetKeeper(keeper); // read again from places.txt when it is turned on
        }
        return;
    }
    keeper.lastOn = engine.ruleSet.keepPlaces;
    if (!keeper.loaded) {
        loadPlaces(engine);
    }
    // Ticks drive settling and the write interval, where a changed system clock must not matter.
    // The calendar time goes into lastSeen and the sets, which have to keep their meaning across
    // runs.
    const uint64_t nowMs = tickNow(keeper);
    const PlaceTime now = timeNow(keeper);
    const MonitorSet monitors = readMonitorSet();
    const std::wstring key = monitorSetKey(monitors);

    std::unordered_set<HWND> initialPositions;
    for (const EligibleWindow& entry : ruled) {
        if (entry.rule.hasInitialPosition) {
            initialPositions.insert(entry.window);
        }
    }
    // Counts windows whose rectangle differs from the one last noted, whoever moved them. New
    // windows and changes made by this program are not counted.
    int systemMoves = 0;
    std::unordered_set<HWND> present;
    for (const TitledWindow& window : keptWindows(engine, ruled, seen)) {
        RECT rect{};
        if (!GetWindowRect(window.window, &rect)) {
            // A window that can no longer be read is left out of present, so the loop below treats
            // it as closed.
            continue;
        }
        present.insert(window.window);
        auto found = keeper.windows.find(window.window);
        if (found == keeper.windows.end()) {
            KeptWindow kept;
            kept.identity = {windowProgramName(engine.processNames, window.window),
                             readClassName(window.window), window.title};
            // Needs the identity filled in above. It may remove an entry from the closed list, as
            // those places now belong to this open window.
            findAgain(engine.ruleSet, kept, keeper.closed);
            kept.lastRect = rect;
            kept.place = readWindowPlace(window.window, rect);
            found = keeper.windows.emplace(window.window, std::move(kept)).first;
        } else if (!sameRect(found->second.lastRect, rect)) {
            found->second.lastRect = rect;
            found->second.place = readWindowPlace(window.window, rect);
            ++systemMoves;
        }
        KeptWindow& kept = found->second;
        // Titles change while a window is open. The latest one is what a closed window will be
        // looked up by.
        kept.identity.title = window.title;
        kept.lastSeen = now;
        kept.initialPosition = initialPositions.count(window.window) > 0;
    }
    // Closed or no longer kept: their places wait for the window to be found again.
    for (auto it = keeper.windows.begin(); it != keeper.windows.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        if (!it->second.places.empty()) {
            const WindowIdentity& identity = it->second.identity;
            // An older closed entry with the same identity gives way to the one just closed.
            std::erase_if(keeper.closed,
                          [&](const RememberedWindow& w) { return w.identity == identity; });
            keeper.closed.push_back(
                {it->second.identity, it->second.lastSeen, std::move(it->second.places)});
            keeper.changed = true;
        }
        it = keeper.windows.erase(it);
    }

    // Taken and cleared before settleStep, so that one event unsettles the set once and not at
    // every pass.
    const bool event = keeper.eventPending;
    keeper.eventPending = false;
    const SettleOutcome outcome = settleStep(keeper.settle, {nowMs, key, event, systemMoves});
    if (outcome == SettleOutcome::Unsettled) {
        if (keeper.wasSettled) {
            // The set changed: what the user did on the set that was settled
            // is told from what the system does now by the last places taken.
            const std::wstring& left = keeper.settle.settledKey;
            // Example: the system left a window at 100 and the last place taken on the old set is
            // at 300, so the user moved it. Where the window stands now is not used, as the system
            // may already have shifted it. This runs only at the first unsettled pass.
            for (auto& [window, kept] : keeper.windows) {
                const auto last = kept.places.find(left);
                kept.movedByUser = kept.leftBySystem && last != kept.places.end() &&
                                   movedSince(*kept.leftBySystem, last->second);
            }
        }
        keeper.wasSettled = false;
        return; // nothing is captured while the set is not settled
    }

    if (outcome == SettleOutcome::JustSettled) {
        std::vector<RestoreCandidate> candidates;
        for (auto& [window, kept] : keeper.windows) {
            const auto place = kept.places.find(key);
            if (place == kept.places.end()) {
                continue;
            }
            if (kept.shownAnew && kept.initialPosition) {
                continue; // its rule's initial position wins
            }
            candidates.push_back({window, kept.place, place->second, kept.movedByUser});
        }
        restore(engine, candidates, monitors, cache);
        // Where each window stands now, restored or not, is the baseline for telling the user's
        // later moves.
        for (auto& [window, kept] : keeper.windows) {
            kept.leftBySystem = kept.place;
            kept.movedByUser = false;
        }
        // Recorded even when no window was put back, as the places captured below refer to this
        // set. writePlaces drops places without one.
        keeper.sets[key] = PlacedSet{key, monitors, now};
        keeper.changed = true;
    } else {
        // Shown anew on a settled set: found again, it goes to its place once.
        std::vector<RestoreCandidate> candidates;
        for (auto& [window, kept] : keeper.windows) {
            const auto place = kept.places.find(key);
            if (kept.shownAnew && place != kept.places.end() && !kept.initialPosition) {
                candidates.push_back({window, kept.place, place->second, false});
            }
        }
        restore(engine, candidates, monitors, cache);
        for (auto& [window, kept] : keeper.windows) {
            if (kept.shownAnew) {
                kept.leftBySystem = kept.place;
            }
        }
        // A program that moved its window right after the restore: once more.
        for (auto& [window, kept] : keeper.windows) {
            if (!kept.restoredTo || kept.watchPasses <= 0) {
                continue;
            }
            // Each settled pass uses up one from the watch. When it runs out, the window's place
            // is captured again, in this same pass.
            --kept.watchPasses;
            const FollowUp next = followUpAfterRestore(*kept.restoredTo, kept.place, kept.putBacks);
            if (next == FollowUp::PutBack) {
                ++kept.putBacks;
                kept.watchPasses = kRestoreFollowUpPasses;
                // While a window is watched the capture below skips it, so the entry for this set
                // is still the remembered place and not the spot the program chose. Testing with
                // count first avoids creating an empty entry.
                const KeptPlace& place =
                    kept.places.count(key) ? kept.places[key] : *kept.restoredTo;
                applyStep(engine, {window, restoreActionFor(place), place}, cache);
                rereadPlace(window, kept);
            } else if (next == FollowUp::Done) {
                // Ends the watch early, so the capture below takes the window's present place at
                // once.
                kept.watchPasses = 0;
            }
        }
    }
    keeper.wasSettled = true;
    for (auto& [window, kept] : keeper.windows) {
        kept.shownAnew = false;
    }

    // The monitors read once more: places taken while they changed do not count.
    if (!stillSettled(keeper.settle, monitorSetKey(readMonitorSet()), nowMs)) {
        keeper.wasSettled = false;
        return;
    }
    for (auto& [window, kept] : keeper.windows) {
        if (kept.watchPasses > 0) {
            continue; // where the restore put it until it is left alone
        }
        // Creates an entry at the first capture on this set. Comparing first means that passes in
        // which nothing moved leave the file alone.
        KeptPlace& place = kept.places[key];
        if (!(place == kept.place)) {
            place = kept.place;
            keeper.changed = true;
        }
    }
    if (keeper.changed && nowMs - keeper.lastWriteMs >= kPlacesWriteEveryMs) {
        writePlaces(engine, nowMs);
    }
}

} // namespace tovalin
