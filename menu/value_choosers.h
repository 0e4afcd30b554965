#pragma once

#include "menu/command_target.h"

#include <windows.h>

#include <optional>

namespace tovalin {

// How a feature's value is chosen for a target: nothing when the user
// cancelled, the value is too small or nothing changed (a chooser shows the
// warnings its choice needs). mainWindow owns the pickers.
using ValueChooser = std::optional<FeatureValue> (*)(HWND mainWindow, const CommandTarget& target);

// A toggle has no value to choose.
[[nodiscard]] std::optional<FeatureValue> chooseNothing(HWND mainWindow,
                                                        const CommandTarget& target);
// The size picker on the window, or centred for a rule with a size to start from.
[[nodiscard]] std::optional<FeatureValue> chooseMinimumSize(HWND mainWindow,
                                                            const CommandTarget& target);
[[nodiscard]] std::optional<FeatureValue> chooseMaximumSize(HWND mainWindow,
                                                            const CommandTarget& target);
[[nodiscard]] std::optional<FeatureValue> chooseMinimumSizeOfRule(HWND mainWindow,
                                                                  const CommandTarget& target);
[[nodiscard]] std::optional<FeatureValue> chooseMaximumSizeOfRule(HWND mainWindow,
                                                                  const CommandTarget& target);
// The size picker on the region that holds the window, or the region picker afresh.
[[nodiscard]] std::optional<FeatureValue> chooseMoveRegion(HWND mainWindow,
                                                           const CommandTarget& target);
[[nodiscard]] std::optional<FeatureValue> chooseMoveRegionOfRule(HWND mainWindow,
                                                                 const CommandTarget& target);
// The opacity picker beside the window, the window following the slider; Esc
// or an unchanged value puts back what the rules say.
[[nodiscard]] std::optional<FeatureValue> chooseOpacity(HWND mainWindow,
                                                        const CommandTarget& target);
// The same for a rule with no open window: nothing to preview.
[[nodiscard]] std::optional<FeatureValue> chooseOpacityOfRule(HWND mainWindow,
                                                              const CommandTarget& target);
// Where the window is now.
[[nodiscard]] std::optional<FeatureValue> chooseWindowPosition(HWND mainWindow,
                                                               const CommandTarget& target);

} // namespace tovalin
