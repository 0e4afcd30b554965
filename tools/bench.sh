#!/usr/bin/env bash
# Builds and runs the benchmarks in the private Wine session; prints a table.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
cmake --preset mingw >/dev/null
cmake --build --preset mingw --parallel "$(nproc)" --target bench winprobe tovalin testwin >/dev/null
# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"
trap wine_session_stop EXIT
trap 'exit 130' INT TERM
wine_session_start "$root/build/mingw/wineprefix" >/dev/null
wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60 || true
echo "Tovalin benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m), $(wine --version) on Linux"
wine "$root/build/mingw/bin/bench.exe" "$@"
