#!/usr/bin/env bash
# Runs Tovalin: installs what is missing, cross-builds, and starts tovalin.exe
# in a Wine virtual desktop (with taskbar and tray) on your X display, or on a
# private Xvfb display when there is none. Extra arguments go to tovalin.exe.
#
# The script ends when Tovalin exits (tray menu, "Exit"; Ctrl+C here asks it
# to exit the same way). The desktop and the programs you started in it stay
# open; the next run.sh starts Tovalin in that same desktop.
#   tools/run.sh --end-desktop   ends the desktop and every program in it
#
# TOVALIN_RUN_MONITORS=2: two monitors instead of the virtual desktop, the
# second (DUMMY1) left of the primary, on Xorg's dummy driver as the
# multi-monitor tests have them, in a prefix of their own; switch the left one
# off and on with xrandr to try "Keep window places".
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# TOVALIN_RUN_PREFIX: another Wine prefix, and so another desktop (the check uses one).
monitors=${TOVALIN_RUN_MONITORS:-1}
if [ "$monitors" = 2 ]; then
    prefix=${TOVALIN_RUN_PREFIX:-"$root/build/mingw/wineprefix-run-mm"}
else
    prefix=${TOVALIN_RUN_PREFIX:-"$root/build/mingw/wineprefix-run"}
fi
state="$prefix.desktop"

# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"

# Whether the process is still the one of that name (a pid can come back).
process_is() {
    # Quiet first: a process that ends meanwhile takes its /proc entry along.
    [ -n "$1" ] && tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline" | grep -q -- "$2"
}

# Whether the process holds a desktop of this prefix.
is_desktop_process() {
    process_is "$1" 'explorer.exe /desktop' &&
        tr '\0' '\n' 2>/dev/null <"/proc/$1/environ" | grep -qxF "WINEPREFIX=$prefix"
}

# The process that holds this prefix's desktop: the oldest such one (a second
# explorer asked for the same desktop hands over to it and ends).
desktop_process() {
    local pid
    for pid in $(ps -u "$(id -u)" -o pid= --sort=start_time); do
        if is_desktop_process "$pid"; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# The desktop a run.sh before this one left open: its display and processes.
RUN_DISPLAY="" RUN_DESKTOP_PID="" RUN_XVFB_PID="" RUN_X_SERVER=Xvfb RUN_XORG_DIR=""
desktop_running() {
    [ -f "$state" ] || return 1
    # shellcheck disable=SC1090
    source "$state"
    is_desktop_process "$RUN_DESKTOP_PID" || return 1
    [ -z "$RUN_XVFB_PID" ] || process_is "$RUN_XVFB_PID" "$RUN_X_SERVER"
}

end_hint() {
    echo "run: the Wine desktop on $DISPLAY stays open with the programs in it;"
    echo "run: end it (and them) with: tools/run.sh --end-desktop"
}

if [ "${1:-}" = --end-desktop ]; then
    if ! desktop_running; then
        echo "run: no desktop of run.sh is running"
        rm -f "$state"
        exit 0
    fi
    export DISPLAY=$RUN_DISPLAY
    wine_session_env "$prefix"
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "$RUN_XVFB_PID" ]; then
        kill "$RUN_XVFB_PID" 2>/dev/null || true
    fi
    [ -z "$RUN_XORG_DIR" ] || rm -rf "$RUN_XORG_DIR"
    rm -f "$state"
    echo "run: the Wine desktop on $RUN_DISPLAY is ended"
    exit 0
fi

"$root/tools/install-deps.sh"
cd "$root"
cmake --preset mingw
cmake --build --preset mingw --parallel "${TOVALIN_JOBS:-$(nproc)}" --target tovalin winprobe

fresh=0
if desktop_running; then
    export DISPLAY=$RUN_DISPLAY
    wine_session_env "$prefix"
    echo "run: using the Wine desktop already open on $DISPLAY"
else
    # Started on its own, so that it outlives this script and Ctrl+C here.
    WINE_SESSION_DETACH=1
    fresh=1
    if [ "$monitors" = 2 ]; then
        wine_session_start_two_monitors "$prefix"
        # The desktop stays when this script ends: so does its X server.
        WINE_SESSION_XVFB_PID=$WINE_SESSION_XORG_PID RUN_X_SERVER=Xorg
        RUN_XORG_DIR=$WINE_SESSION_XORG_DIR
        echo "run: the left monitor goes with: DISPLAY=$DISPLAY xrandr --output DUMMY1 --off"
        echo "run: and comes back with: DISPLAY=$DISPLAY xrandr --output DUMMY1 --mode 1024x768 --left-of DUMMY0"
        echo "run: see both with: import -display $DISPLAY -window root screen.png"
    else
        wine_session_start "$prefix" use-current-display
    fi
    if [ "$monitors" != 2 ] && [ -n "$WINE_SESSION_XVFB_PID" ]; then
        echo "run: no X display was set, so Tovalin runs on the private display $DISPLAY;"
        echo "run: see it with: import -display $DISPLAY -window root screen.png"
    fi
fi
wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60 || echo "run: no tray appeared" >&2
if [ $fresh = 1 ]; then
    # What the next run.sh looks for; the desktop's process exists once the tray does.
    printf 'RUN_DISPLAY=%q\nRUN_DESKTOP_PID=%q\nRUN_XVFB_PID=%q\nRUN_X_SERVER=%q\nRUN_XORG_DIR=%q\n' \
        "$DISPLAY" "$(desktop_process || true)" "$WINE_SESSION_XVFB_PID" "$RUN_X_SERVER" \
        "$RUN_XORG_DIR" >"$state"
fi
echo "run: starting tovalin.exe; its settings are $WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Tovalin/config.txt"
echo "run: start a program in this desktop with: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX wine notepad"

# In a session of its own, so that Ctrl+C reaches only this script, which
# then asks Tovalin to exit as its menu does: the windows it pinned are let go.
# The probe waits for Tovalin and exits with its own code: the status of Wine's
# loader can be a signal's (143) even after a clean exit.
setsid wine "$root/build/mingw/bin/winprobe.exe" run "$(winepath -w "$root/build/mingw/bin/tovalin.exe")" "$@" &
tovalin=$!
stop_tovalin() {
    trap - INT TERM
    echo "run: asking tovalin.exe to exit"
    # 3: it had ended already, and the wait below takes its code.
    local asked=0
    wine "$root/build/mingw/bin/winprobe.exe" exit-tovalin 10 >/dev/null 2>&1 || asked=$?
    if [ $asked = 1 ]; then
        echo "run: tovalin.exe did not exit within 10 s; ending it"
        wine taskkill /f /im tovalin.exe >/dev/null 2>&1 || true
    fi
}
trap stop_tovalin INT TERM
set +e
wait "$tovalin"
code=$?
# A signal ends the first wait; the second one takes Tovalin's own exit.
if kill -0 "$tovalin" 2>/dev/null; then
    wait "$tovalin"
    code=$?
fi
echo "run: tovalin.exe exited with $code"
end_hint
exit $code
