#include "app/maintenance.h"

namespace tovalin {

std::optional<int> runMaintenanceSwitch(std::wstring_view) {
    return std::nullopt;
}

} // namespace tovalin
