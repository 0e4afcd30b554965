#!/usr/bin/env bash
# The multi-monitor tests alone, as the test command runs them after the
# others: two monitors, the second left of the primary, so screen coordinates
# go negative (Xorg's dummy driver with two outputs and no Wine virtual
# desktop, in a prefix of its own). Extra arguments go to the test program
# (for example --gtest_filter=MultiMonitor.MaxStandsForTheWholeVirtualScreen).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
cmake --preset mingw -DTOVALIN_BUILD_TESTS=ON >/dev/null
cmake --build --preset mingw --parallel "${TOVALIN_JOBS:-$(nproc)}" --target multimonitor_tests \
    winprobe >/dev/null
# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"
trap wine_session_stop_two_monitors EXIT
trap 'exit 130' INT TERM
wine_session_start_two_monitors "$root/build/mingw/wineprefix-mm"
wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60 # the desktop's process is ready
wine "$root/build/mingw/bin/multimonitor_tests.exe" "$@"
