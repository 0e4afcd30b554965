#!/usr/bin/env bash
# A check by hand, not part of the suite: two monitors, the second one left of
# the primary, so screen coordinates go negative. The Wine virtual desktop is
# always one monitor at (0, 0), so this uses Xorg's dummy driver with two
# outputs and no virtual desktop (and so no tray), and runs the tests that
# skip themselves elsewhere.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh" xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
cd "$root"
cmake --preset mingw -DTOVALIN_BUILD_TESTS=ON >/dev/null
cmake --build --preset mingw --parallel "$(nproc)" >/dev/null

# The prefix is this check's own, so stopping its server stops nobody else's.
export WINEPREFIX="$root/build/mingw/wineprefix-mm" WINEDEBUG=-all TOVALIN_WINE_SESSION=1
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
work="" xorg=""
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [ -z "$xorg" ] || kill "$xorg" 2>/dev/null || true
    [ -z "$work" ] || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
work=$(mktemp -d)
cat >"$work/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2560 1024
    EndSubSection
EndSection
CONF
# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"
mkfifo "$work/displayfd"
Xorg -displayfd 3 -config "$work/xorg.conf" -noreset -nolisten tcp -logfile "$work/xorg.log" \
    3>"$work/displayfd" >/dev/null 2>&1 &
xorg=$!
n=""
read -r -t 30 n <"$work/displayfd" || true
[ -n "$n" ] || { echo "multimonitor-check: Xorg did not start" >&2; exit 1; }
export DISPLAY=":$n"
for _ in $(seq 1 100); do xrandr >/dev/null 2>&1 && break; sleep 0.1; done
xrandr --output DUMMY0 --mode 1280x960
xrandr --addmode DUMMY1 1024x768
xrandr --output DUMMY1 --mode 1024x768 --left-of DUMMY0
xrandr --output DUMMY0 --primary
xrandr | grep -E " connected"
wineserver -k >/dev/null 2>&1 || true # a server of an earlier run keeps its old monitors
[ -f "$WINEPREFIX/system.reg" ] || { wineboot --init >/dev/null 2>&1; wineserver -w; }
wineserver -p
wine "$root/build/mingw/bin/e2e_tests.exe" --gtest_filter='MultiMonitor.*'
