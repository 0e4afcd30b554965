# Sourced by run.sh and test.sh: a private X display (when asked) and a Wine
# virtual desktop with a taskbar and tray, in a prefix of the project's own.
#
#   wine_session_start PREFIX [use-current-display]
#   wine_session_stop          (also run on exit through the trap)
#   wine_session_env PREFIX    the environment alone, to join a running session
#   wine_session_start_two_monitors PREFIX / wine_session_stop_two_monitors
#                              two monitors on Xorg's dummy driver, no desktop
#
# With WINE_SESSION_DETACH=1 the display and the desktop start in a session of
# their own, so that Ctrl+C in the terminal does not reach them.

WINE_SESSION_XVFB_PID=""
WINE_SESSION_DESKTOP_PID=""
# The desktop's size, WIDTHxHEIGHT: WINE_DESKTOP_SIZE=1024x768 tools/test.sh runs
# the suite at a hosted Windows runner's screen size.
WINE_DESKTOP_SIZE=${WINE_DESKTOP_SIZE:-1280x720}
WINE_SESSION_DETACH=${WINE_SESSION_DETACH:-0}

wine_session_launcher() {
    [ "$WINE_SESSION_DETACH" = 1 ] && echo setsid
    return 0
}

# Xvfb picks a free display itself and reports it on a pipe (-displayfd), so two
# runs started at the same moment never take the same one.
wine_session_start_xvfb() {
    local fifo n="" deadline
    fifo=$(mktemp -u /tmp/wine-session-display.XXXXXX)
    mkfifo "$fifo" || { echo "wine-session: cannot create $fifo" >&2; return 1; }
    $(wine_session_launcher) Xvfb -displayfd 3 -screen 0 "${WINE_DESKTOP_SIZE}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    WINE_SESSION_XVFB_PID=$!
    read -r -t 20 n <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$n" ] || ! kill -0 "$WINE_SESSION_XVFB_PID" 2>/dev/null; then
        echo "wine-session: Xvfb did not start" >&2
        return 1
    fi
    deadline=$((SECONDS + 20))
    until [ -e "/tmp/.X11-unix/X${n}" ]; do
        if [ $SECONDS -ge $deadline ]; then
            echo "wine-session: Xvfb :$n did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$n"
}

# Debian's Wine 8 does not load the fonts of its own data folder (fonts-wine):
# linked into the prefix's Fonts folder, Tahoma and Marlett are found. Wine's
# font fallback never looks past a face's SystemLink list, so Japanese,
# Chinese and Korean texts need the CJK font named there: for Tahoma (the UI
# font) and DejaVu Sans (what fontconfig gives for faces Wine lacks, such as
# Segoe UI). Done once per prefix, again when this list changes.
WINE_SESSION_FONTS_VERSION=2
wine_session_setup_fonts() {
    local marker="$WINEPREFIX/.tovalin-fonts" face font
    [ "$(cat "$marker" 2>/dev/null)" = "$WINE_SESSION_FONTS_VERSION" ] && return 0
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    for face in Tahoma "Tahoma Bold" "DejaVu Sans" "DejaVu Sans Bold"; do
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
    done
    wineserver -w
    echo "$WINE_SESSION_FONTS_VERSION" >"$marker"
}

wine_session_env() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
    export TOVALIN_WINE_SESSION=1
}

wine_session_start() {
    local prefix=$1 display_mode=${2:-private}
    if ! [[ "$WINE_DESKTOP_SIZE" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]]; then
        echo "wine-session: WINE_DESKTOP_SIZE must read WIDTHxHEIGHT, not '$WINE_DESKTOP_SIZE'" >&2
        return 1
    fi
    wine_session_env "$prefix"
    # A stale server of an earlier, killed run would keep the old display.
    wineserver -k >/dev/null 2>&1 || true

    if [ "$display_mode" = use-current-display ] && [ -n "${DISPLAY:-}" ]; then
        echo "wine-session: using your display $DISPLAY"
    else
        wine_session_start_xvfb || return 1
        echo "wine-session: using a private Xvfb display $DISPLAY, a $WINE_DESKTOP_SIZE desktop"
    fi

    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-session: creating the Wine prefix $WINEPREFIX (once)"
        wineboot --init >/dev/null 2>&1
        wineserver -w
        # Every process joins the one virtual desktop "shell", which has a taskbar and tray.
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d "$WINE_DESKTOP_SIZE" /f \
            >/dev/null 2>&1
        wineserver -w
    fi
    wine_session_setup_fonts
    $(wine_session_launcher) wineserver -p
    $(wine_session_launcher) wine explorer "/desktop=shell,$WINE_DESKTOP_SIZE" >/dev/null 2>&1 &
    WINE_SESSION_DESKTOP_PID=$!
}

wine_session_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    if [ -n "$WINE_SESSION_DESKTOP_PID" ]; then
        kill "$WINE_SESSION_DESKTOP_PID" 2>/dev/null || true
        wait "$WINE_SESSION_DESKTOP_PID" 2>/dev/null || true
        WINE_SESSION_DESKTOP_PID=""
    fi
    if [ -n "$WINE_SESSION_XVFB_PID" ]; then
        kill "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
        wait "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
        WINE_SESSION_XVFB_PID=""
    fi
}

# Two monitors, the second left of the primary, so that screen coordinates go
# negative. The Wine virtual desktop is always one monitor at (0, 0), so this
# is Xorg's dummy driver with two outputs and no virtual desktop (and so no
# taskbar), in a prefix of its own: a run with a desktop and one without it
# in the same prefix disturb each other's monitors.
#
#   wine_session_start_two_monitors PREFIX
#   wine_session_stop_two_monitors
WINE_SESSION_XORG_PID=""
WINE_SESSION_XORG_DIR=""
WINE_SESSION_ROOT_DESKTOP_PID=""
WINE_SESSION_PRIMARY=1280x960
WINE_SESSION_LEFT=1024x768

wine_session_start_two_monitors() {
    local n=""
    wine_session_env "$1"
    # A server of an earlier run would keep its old monitors.
    wineserver -k >/dev/null 2>&1 || true
    WINE_SESSION_XORG_DIR=$(mktemp -d /tmp/wine-session-xorg.XXXXXX)
    cat >"$WINE_SESSION_XORG_DIR/xorg.conf" <<'CONF'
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
    mkfifo "$WINE_SESSION_XORG_DIR/displayfd"
    Xorg -displayfd 3 -config "$WINE_SESSION_XORG_DIR/xorg.conf" -noreset -nolisten tcp \
        -logfile "$WINE_SESSION_XORG_DIR/xorg.log" 3>"$WINE_SESSION_XORG_DIR/displayfd" \
        >/dev/null 2>&1 &
    WINE_SESSION_XORG_PID=$!
    read -r -t 30 n <"$WINE_SESSION_XORG_DIR/displayfd" || true
    if [ -z "$n" ] || ! kill -0 "$WINE_SESSION_XORG_PID" 2>/dev/null; then
        echo "wine-session: Xorg with the dummy driver did not start" >&2
        return 1
    fi
    export DISPLAY=":$n"
    local tries=0
    until xrandr >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || { echo "wine-session: Xorg :$n does not answer" >&2; return 1; }
        sleep 0.1
    done
    xrandr --output DUMMY0 --mode "$WINE_SESSION_PRIMARY" &&
        xrandr --addmode DUMMY1 "$WINE_SESSION_LEFT" &&
        xrandr --output DUMMY1 --mode "$WINE_SESSION_LEFT" --left-of DUMMY0 &&
        xrandr --output DUMMY0 --primary || {
        echo "wine-session: the dummy driver did not take two monitors" >&2
        return 1
    }
    echo "wine-session: two monitors on Xorg $DISPLAY:" \
        "$(xrandr | grep -E ' connected' | cut -d' ' -f1,3,4 | tr '\n' ' ')"
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-session: creating the Wine prefix $WINEPREFIX (once)"
        wineboot --init >/dev/null 2>&1
        wineserver -w
    fi
    $(wine_session_launcher) wineserver -p
    # The desktop's process for the whole X screen: left to start with the
    # first program, it often never came up, and that program waited for it.
    $(wine_session_launcher) wine explorer /desktop >/dev/null 2>&1 </dev/null &
    WINE_SESSION_ROOT_DESKTOP_PID=$!
}

wine_session_stop_two_monitors() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    if [ -n "$WINE_SESSION_ROOT_DESKTOP_PID" ]; then
        kill "$WINE_SESSION_ROOT_DESKTOP_PID" 2>/dev/null || true
        wait "$WINE_SESSION_ROOT_DESKTOP_PID" 2>/dev/null || true
        WINE_SESSION_ROOT_DESKTOP_PID=""
    fi
    if [ -n "$WINE_SESSION_XORG_PID" ]; then
        kill "$WINE_SESSION_XORG_PID" 2>/dev/null || true
        wait "$WINE_SESSION_XORG_PID" 2>/dev/null || true
        WINE_SESSION_XORG_PID=""
    fi
    if [ -n "$WINE_SESSION_XORG_DIR" ]; then
        rm -rf "$WINE_SESSION_XORG_DIR"
        WINE_SESSION_XORG_DIR=""
    fi
}
