#!/usr/bin/env bash
# Runs Tovalin: installs what is missing, cross-builds, and starts tovalin.exe
# in a Wine virtual desktop (with taskbar and tray) on your X display, or on a
# private Xvfb display when there is none. Ends when Tovalin exits (tray menu,
# "Exit") or on Ctrl+C. Extra arguments go to tovalin.exe.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"

cmake --preset mingw
cmake --build --preset mingw --parallel "$(nproc)" --target tovalin winprobe

# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"
trap wine_session_stop EXIT
trap 'exit 130' INT TERM
wine_session_start "$root/build/mingw/wineprefix-run" use-current-display
if [ -n "$WINE_SESSION_XVFB_PID" ]; then
    echo "run: no X display was set, so Tovalin runs on the private display $DISPLAY;"
    echo "run: see it with: import -display $DISPLAY -window root screen.png"
fi
wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60 || echo "run: no tray appeared" >&2
echo "run: starting tovalin.exe; its settings are %APPDATA%\\Tovalin\\config.txt inside $WINEPREFIX"
set +e
wine "$root/build/mingw/bin/tovalin.exe" "$@"
code=$?
echo "run: tovalin.exe exited with $code"
exit $code
