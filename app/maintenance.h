#pragma once

#include <optional>
#include <string_view>

namespace tovalin {

// Runs the first maintenance switch found in the arguments and returns its
// exit code; nothing when the arguments hold none (a normal run).
[[nodiscard]] std::optional<int> runMaintenanceSwitch(std::wstring_view arguments);

} // namespace tovalin
