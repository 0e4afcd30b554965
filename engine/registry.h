/*
 * Declares the edits and queries that the tray menu's feature items rest on, keyed by window title
 * rather than by window. The edits take the engine by non-const reference, since they change its
 * rule list; the queries take it const and report what the best matching rule holds. The mark
 * functions turn such an answer into a MarkKind.
 */
#pragma once

#include "engine/engine_context.h"

#include <string_view>

namespace tovalin {

// What a feature item of the tray menu shows.
enum class MarkKind : int {
    None = 0,
    AlwaysOnTop = 1,
    MinimumSize = 2,
    MaximumSize = 3,
    MoveRegion = 4,
    InitialPosition = 5,
};

// Each operation changes the rule that applies to the title (or adds one),
// saves, and runs a pass.
void toggleTopmost(EngineContext& engine, std::wstring_view title);
// Needs the window as well as the title, because the position is read from it. False means that
// the window is gone, the rule list is full or the save failed.
[[nodiscard]] bool setInitialPosition(EngineContext& engine, HWND window, std::wstring_view title);
[[nodiscard]] bool setMoveRegion(EngineContext& engine, std::wstring_view title,
                                 const RECT& region);
// Returns nothing, so a full list or a failed save does not reach the caller.
void setMinimumSize(EngineContext& engine, std::wstring_view title, int width, int height);
void setMaximumSize(EngineContext& engine, std::wstring_view title, int width, int height);
void clearInitialPosition(EngineContext& engine, std::wstring_view title);
void clearMoveRegion(EngineContext& engine, std::wstring_view title);
void clearMinimumSize(EngineContext& engine, std::wstring_view title);
void clearMaximumSize(EngineContext& engine, std::wstring_view title);
void setMasterSwitch(EngineContext& engine, bool on);

[[nodiscard]] bool topmostFlagFor(const EngineContext& engine, std::wstring_view title);
[[nodiscard]] bool hasMinimumSizeFor(const EngineContext& engine, std::wstring_view title);
[[nodiscard]] bool hasMaximumSizeFor(const EngineContext& engine, std::wstring_view title);
[[nodiscard]] bool hasMoveRegionFor(const EngineContext& engine, std::wstring_view title);
[[nodiscard]] bool hasInitialPositionFor(const EngineContext& engine, std::wstring_view title);
// Gives either its own kind or None, never the mark of another feature.
[[nodiscard]] MarkKind maximumSizeMark(const EngineContext& engine, std::wstring_view title);
[[nodiscard]] MarkKind moveRegionMark(const EngineContext& engine, std::wstring_view title);
[[nodiscard]] MarkKind initialPositionMark(const EngineContext& engine, std::wstring_view title);

} // namespace tovalin
