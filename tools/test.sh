#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, cross-builds, and runs
# CTest with every test inside a private Wine desktop on a private X display.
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
trap wine_session_stop EXIT
trap 'exit 130' INT TERM
wine_session_start "$root/build/mingw/wineprefix"
if ! wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60; then
    echo "test: the Wine desktop's tray did not appear" >&2
    exit 1
fi

ctest --preset mingw --parallel "$jobs" "$@"
