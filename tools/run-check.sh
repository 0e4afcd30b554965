#!/usr/bin/env bash
# A check of the run command, not part of the suite (it builds and runs
# tools/run.sh itself): on a private display and in a Wine prefix of its own,
# a program started beside Tovalin survives Tovalin's Exit, a second run.sh
# starts Tovalin in the same desktop, and --end-desktop ends it all.
# Exits non-zero with what was seen when a step fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export TOVALIN_RUN_PREFIX="$root/build/mingw/wineprefix-runcheck"
state="$TOVALIN_RUN_PREFIX.desktop"
probe="$root/build/mingw/bin/winprobe.exe"
log1=$(mktemp) log2=$(mktemp)
run1="" run2="" notepad=""

fail() {
    echo "run-check: FAILED: $*" >&2
    echo "--- first run.sh:" >&2
    cat "$log1" >&2
    echo "--- second run.sh:" >&2
    cat "$log2" >&2
    exit 1
}
cleanup() {
    for pid in $run1 $run2; do
        kill "$pid" 2>/dev/null || true
    done
    env -u DISPLAY "$root/tools/run.sh" --end-desktop >/dev/null 2>&1 || true
    rm -f "$log1" "$log2"
}
trap cleanup EXIT

# Polls a command until it succeeds; false after the deadline.
wait_for() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
exited() { ! kill -0 "$1" 2>/dev/null; }
alive() { kill -0 "$1" 2>/dev/null; }
# Runs a Windows program in the run.sh desktop.
in_desktop() {
    # shellcheck disable=SC1090
    source "$state"
    DISPLAY=$RUN_DISPLAY WINEPREFIX=$TOVALIN_RUN_PREFIX WINEDEBUG=-all "$@"
}

env -u DISPLAY "$root/tools/run.sh" --end-desktop >/dev/null
env -u DISPLAY "$root/tools/run.sh" >"$log1" 2>&1 &
run1=$!
wait_for 600 test -f "$state" || fail "run.sh recorded no desktop"
wait_for 120 in_desktop wine "$probe" wait-tovalin 1 >/dev/null 2>&1 ||
    fail "Tovalin did not start"
# shellcheck disable=SC1090
source "$state"
first_desktop=$RUN_DESKTOP_PID
DISPLAY=$RUN_DISPLAY WINEPREFIX=$TOVALIN_RUN_PREFIX WINEDEBUG=-all wine notepad >/dev/null 2>&1 &
notepad=$!
wait_for 60 in_desktop wine "$probe" wait-window Notepad 1 >/dev/null 2>&1 ||
    fail "Notepad did not open"

in_desktop wine "$probe" exit-tovalin 20 >/dev/null 2>&1 || fail "Tovalin did not exit"
wait_for 60 exited "$run1" || fail "run.sh did not end when Tovalin exited"
wait "$run1" || fail "run.sh ended with $?"
run1=""
grep -q "stays open" "$log1" || fail "run.sh did not say that the desktop stays open"
grep -q "No such file" "$log1" && fail "run.sh printed errors of processes that ended while it looked"
alive "$notepad" || fail "Notepad was ended with Tovalin"
alive "$first_desktop" || fail "the desktop was ended with Tovalin"

env -u DISPLAY "$root/tools/run.sh" >"$log2" 2>&1 &
run2=$!
wait_for 300 grep -q "using the Wine desktop already open on $RUN_DISPLAY" "$log2" ||
    fail "the second run.sh did not reuse the desktop"
wait_for 120 in_desktop wine "$probe" wait-tovalin 1 >/dev/null 2>&1 ||
    fail "Tovalin did not start again"
alive "$notepad" || fail "the second run.sh ended Notepad"
# shellcheck disable=SC1090
source "$state"
[ "$RUN_DESKTOP_PID" = "$first_desktop" ] || fail "the second run.sh started another desktop"

# As Ctrl+C would (a background job here ignores SIGINT itself).
kill -TERM "$run2"
wait_for 60 exited "$run2" || fail "a stop signal did not end run.sh"
run2=""
grep -q "asking tovalin.exe to exit" "$log2" || fail "run.sh did not ask Tovalin to exit"
in_desktop wine "$probe" wait-tovalin 0 >/dev/null 2>&1 && fail "Tovalin still runs"
alive "$notepad" || fail "stopping run.sh ended Notepad"

env -u DISPLAY "$root/tools/run.sh" --end-desktop >/dev/null
wait_for 30 exited "$notepad" || fail "--end-desktop left Notepad running"
wait_for 30 exited "$first_desktop" || fail "--end-desktop left the desktop running"
echo "run-check: passed"
