#pragma once

namespace tovalin {

// Whether this runs under Wine, which says so by ntdll's wine_get_version
// export. Only for steps Windows has no need of: what Windows does is built
// for every host.
[[nodiscard]] bool isWineHost();

} // namespace tovalin
