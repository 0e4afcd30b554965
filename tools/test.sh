#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, cross-builds, and runs
# CTest with every test inside a private Wine desktop on a private X display,
# then the multi-monitor tests on a two-screen X server of their own (Xorg's
# dummy driver, the second screen left of the primary).
# Extra arguments go to ctest (for example -R Catalog). Exits non-zero on any failure.
# TOVALIN_JOBS caps the build and test jobs (default: every core).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
"$root/tools/format-check.sh"

cmake --preset mingw -DTOVALIN_BUILD_TESTS=ON
jobs=${TOVALIN_JOBS:-$(nproc)}
cmake --build --preset mingw --parallel "$jobs"

# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"
trap 'wine_session_stop; wine_session_stop_two_monitors' EXIT
trap 'exit 130' INT TERM
wine_session_start "$root/build/mingw/wineprefix"
if ! wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60; then
    echo "test: the Wine desktop's tray did not appear" >&2
    exit 1
fi

# How many tests each of the two runs has, with the arguments given.
count() { ctest --preset mingw -N --no-tests=ignore "$@" | sed -n 's/^Total Tests: //p'; }
desktop_tests=$(count -LE multimonitor "$@")
monitor_tests=$(count -L multimonitor "$@")
if [ "${desktop_tests:-0}" = 0 ] && [ "${monitor_tests:-0}" = 0 ]; then
    echo "test: no test matches $*" >&2
    exit 1
fi

status=0
if [ "${desktop_tests:-0}" != 0 ]; then
    ctest --preset mingw --parallel "$jobs" -LE multimonitor "$@" || status=$?
fi
wine_session_stop
if [ "${monitor_tests:-0}" != 0 ]; then
    echo "test: the multi-monitor tests on two screens"
    # The desktop's hidden taskbar window tells that it is ready.
    if wine_session_start_two_monitors "$root/build/mingw/wineprefix-mm" &&
        wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60; then
        ctest --preset mingw -L multimonitor "$@" || status=$?
    else
        status=1
    fi
    wine_session_stop_two_monitors
fi
exit $status
