#!/usr/bin/env bash
# Builds and runs the benchmarks in the private Wine session; prints a table of
# medians. Then the running program idles for IDLE_SECONDS (default 60) with 50
# windows and 20 rules while its CPU time and memory are read from /proc, and
# the CPU time of the prefix's Wine server, which does much of the program's
# window work on its behalf. Then the floor beside it: a probe that reads the
# same windows at the pass's rate with no logic, measured the same way.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
cmake --preset mingw -DTOVALIN_BUILD_TESTS=ON >/dev/null
cmake --build --preset mingw --parallel "$(nproc)" --target bench winprobe tovalin testwin >/dev/null
# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"
log=""
cleanup() { [ -z "$log" ] || rm -f "$log"; wine_session_stop; }
trap cleanup EXIT
trap 'exit 130' INT TERM
wine_session_start "$root/build/mingw/wineprefix" >/dev/null
wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60 || true
echo "Tovalin benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m), $(wine --version) on Linux"
wine "$root/build/mingw/bin/bench.exe"

seconds=${IDLE_SECONDS:-60}
log=$(mktemp)
# The process of this run and this prefix whose command line matches: other
# runs' programs on this machine carry other tokens and live in other prefixes.
ownProcess() {
    local candidate
    for candidate in $(pgrep -f -- "$1" || true); do
        if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$candidate"
            return
        fi
    done
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The Wine server of this prefix: it works in a folder named after the prefix's
# device and inode (server-DEV-INODE, in hex, under a temporary folder), so the
# servers of other prefixes on the machine never match.
prefix_server_pid() {
    local name proc
    name="server-$(stat -c '%D' "$WINEPREFIX")-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX")")"
    for proc in /proc/[0-9]*; do
        case "$(cat "$proc/comm" 2>/dev/null)" in
        wineserver*)
            case "$(readlink "$proc/cwd" 2>/dev/null)" in
            */"$name") echo "${proc#/proc/}" && return ;;
            esac
            ;;
        esac
    done
}
# One idle stretch, measured one way for both: `bench.exe MODE` holds the scene
# (50 windows; the program with 20 rules, or the floor probe) and the process
# whose command line matches PATTERN is the one measured, with the prefix's
# Wine server beside it. Sets idle_ticks, server_ticks, private_kb.
measure_idle() {
    local mode=$1 pattern=$2 token pid="" server scene before after server_before server_after
    token="bench-$mode-$$-$RANDOM"
    : >"$log"
    wine "$root/build/mingw/bin/bench.exe" "$mode" "$seconds" "$token" >"$log" 2>&1 &
    scene=$!
    for _ in $(seq 1 300); do
        grep -q IDLE-READY "$log" && pid=$(ownProcess "$pattern.*$token") && [ -n "$pid" ] && break
        sleep 0.1
    done
    if [ -z "$pid" ]; then
        cat "$log"
        wait "$scene" || true
        return 1
    fi
    server=$(prefix_server_pid)
    [ -n "$server" ] || echo "(the prefix's Wine server was not found: its CPU time reads as 0)"
    before=$(ticks "$pid")
    server_before=$([ -n "$server" ] && ticks "$server" || echo 0)
    sleep "$seconds"
    after=$(ticks "$pid")
    server_after=$([ -n "$server" ] && ticks "$server" || echo 0)
    private_kb=$(awk '/^Private_(Clean|Dirty):/ {sum += $2} END {print sum}' "/proc/$pid/smaps_rollup")
    wait "$scene" || true
    idle_ticks=$((after - before))
    server_ticks=$((server_after - server_before))
}

if ! measure_idle idle 'tovalin\.exe'; then
    echo "(idle measurement skipped: the program did not start)"
    exit 0
fi
program_ticks=$idle_ticks program_server=$server_ticks program_kb=$private_kb
if ! measure_idle idle-floor 'bench\.exe idle-floor'; then
    echo "(idle floor skipped: the probe did not start)"
    idle_ticks=0 server_ticks=0
fi
hz=$(getconf CLK_TCK)
awk -v t="$program_ticks" -v w="$program_server" -v f="$idle_ticks" -v fw="$server_ticks" \
    -v hz="$hz" -v s="$seconds" -v kb="$program_kb" 'BEGIN {
    cpu = 100 / hz / s
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU of tovalin.exe over " s " s, 50 windows, 20 rules (% of a core)", t * cpu, ""
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU of the Wine server in that time (% of a core)", w * cpu, ""
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, the two together (% of a core)", (t + w) * cpu, "< 0.5"
    printf "| %-58s | %12.3f | %-18s |\n", "floor: the same windows read at 2 Hz, no logic (% of a core)", f * cpu, ""
    printf "| %-58s | %12.3f | %-18s |\n", "floor: the Wine server in that time (% of a core)", fw * cpu, ""
    printf "| %-58s | %12.3f | %-18s |\n", "floor, the two together (% of a core)", (f + fw) * cpu, ""
    if (f + fw > 0) printf "| %-58s | %12.1f | %-18s |\n", "ratio idle CPU / floor (each with its Wine server)", (t + w) / (f + fw), ""
    printf "| %-58s | %12.1f | %-18s |\n", "private memory of tovalin.exe (MB, Linux view of the process)", kb / 1024, "< 8"
}'

# The frames around pinned windows: five windows kept on top, idle with their
# frames and with "@border=off", in turns, each for FRAME_IDLE_SECONDS
# (default 20). CPU time in nanoseconds from every thread's schedstat, which a
# few seconds already resolve.
frame_seconds=${FRAME_IDLE_SECONDS:-20}
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
idle_scene() {
    local scene_name=$1 mode=$2 scene_seconds=${3:-$frame_seconds} pid="" before after server_before server_after
    token="bench-$scene_name-$mode-$$-$RANDOM"
    log=$(mktemp)
    wine "$root/build/mingw/bin/bench.exe" "$scene_name" "$scene_seconds" "$token" "$mode" >"$log" 2>&1 &
    scene=$!
    for _ in $(seq 1 300); do
        grep -q IDLE-READY "$log" && pid=$(ownProcess "tovalin\.exe.*$token") && [ -n "$pid" ] && break
        sleep 0.1
    done
    if [ -z "$pid" ]; then
        wait "$scene" || true
        rm -f "$log"
        echo "0 0"
        return
    fi
    before=$(cpu_ns "$pid")
    server_before=$([ -n "$server" ] && cpu_ns "$server" || echo 0)
    sleep "$scene_seconds"
    after=$(cpu_ns "$pid")
    server_after=$([ -n "$server" ] && cpu_ns "$server" || echo 0)
    wait "$scene" || true
    rm -f "$log"
    echo "$((after - before)) $((server_after - server_before))"
}
server=$(prefix_server_pid)
# Then the same five at 60 percent with clicks passing through, their frames
# dashed, beside them.
on_ns=0 off_ns=0 on_server=0 off_server=0 dashed_ns=0 dashed_server=0
for _ in 1 2; do
    read -r p w < <(idle_scene idle-frames off)
    off_ns=$((off_ns + p)) off_server=$((off_server + w))
    read -r p w < <(idle_scene idle-frames on)
    on_ns=$((on_ns + p)) on_server=$((on_server + w))
    read -r p w < <(idle_scene idle-frames through)
    dashed_ns=$((dashed_ns + p)) dashed_server=$((dashed_server + w))
done
awk -v on="$on_ns" -v off="$off_ns" -v ons="$on_server" -v offs="$off_server" \
    -v d="$dashed_ns" -v ds="$dashed_server" -v s=$((2 * frame_seconds)) 'BEGIN {
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, 5 pinned windows, frames off (% of a core, with server)", 100 * (off + offs) / 1e9 / s, ""
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, the same with their frames (% of a core, with server)", 100 * (on + ons) / 1e9 / s, ""
    printf "| %-58s | %12.3f | %-18s |\n", "  of which tovalin.exe alone: frames off / on (% of a core)", 100 * off / 1e9 / s, sprintf("%.3f", 100 * on / 1e9 / s)
    if (off + offs > 0) printf "| %-58s | %12.2f | %-18s |\n", "ratio frames on / off", (on + ons) / (off + offs), "< 1.2"
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, the five click-through, frames dashed (with server)", 100 * (d + ds) / 1e9 / s, ""
    if (on + ons > 0) printf "| %-58s | %12.2f | %-18s |\n", "ratio dashed frames / solid frames", (d + ds) / (on + ons), ""
}'

# config.txt read only when it changed: the idle scene's 20 rules in a file of
# about 1 KB and in one of 10 MB (the rest notes), in turns, each for
# CONFIG_IDLE_SECONDS (default 30).
config_seconds=${CONFIG_IDLE_SECONDS:-30}
small_ns=0 large_ns=0 small_server=0 large_server=0
for _ in 1 2; do
    read -r p w < <(idle_scene idle-config small "$config_seconds")
    small_ns=$((small_ns + p)) small_server=$((small_server + w))
    read -r p w < <(idle_scene idle-config large "$config_seconds")
    large_ns=$((large_ns + p)) large_server=$((large_server + w))
done
awk -v l="$large_ns" -v sm="$small_ns" -v ls="$large_server" -v ss="$small_server" -v s=$((2 * config_seconds)) 'BEGIN {
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, 50 windows, 20 rules in a 1 KB config.txt (% of a core, with server)", 100 * (sm + ss) / 1e9 / s, ""
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, the same rules in a 10 MB config.txt (% of a core, with server)", 100 * (l + ls) / 1e9 / s, ""
    if (sm + ss > 0) printf "| %-58s | %12.2f | %-18s |\n", "ratio 10 MB / 1 KB", (l + ls) / (sm + ss), "< 1.2"
}'

# Places kept for every window: the idle scene with "@keep-places=all" and with
# "@keep-places=off", in turns, each for PLACES_IDLE_SECONDS (default 30).
places_seconds=${PLACES_IDLE_SECONDS:-30}
all_ns=0 none_ns=0 all_server=0 none_server=0
for _ in 1 2; do
    read -r p w < <(idle_scene idle-places off "$places_seconds")
    none_ns=$((none_ns + p)) none_server=$((none_server + w))
    read -r p w < <(idle_scene idle-places all "$places_seconds")
    all_ns=$((all_ns + p)) all_server=$((all_server + w))
done
awk -v a="$all_ns" -v n="$none_ns" -v as="$all_server" -v ns="$none_server" -v s=$((2 * places_seconds)) 'BEGIN {
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, 50 windows, @keep-places=off (% of a core, with server)", 100 * (n + ns) / 1e9 / s, ""
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, the same with @keep-places=all (% of a core, with server)", 100 * (a + as) / 1e9 / s, ""
    printf "| %-58s | %12.3f | %-18s |\n", "  of which tovalin.exe alone: off / all (% of a core)", 100 * n / 1e9 / s, sprintf("%.3f", 100 * a / 1e9 / s)
    if (n + ns > 0) printf "| %-58s | %12.2f | %-18s |\n", "ratio @keep-places=all / off", (a + as) / (n + ns), "< 1.2"
}'

# @fade at the idle floor: thirty windows at 60 percent with @fade and with
# @opacity, in turns, each for OPACITY_IDLE_SECONDS (default 20). Between
# passes a @fade tick reads no window while the foreground window and the
# window under the pointer stay (under Wine, which raises no foreground
# event, the tick compares them).
opacity_seconds=${OPACITY_IDLE_SECONDS:-20}
fade_ns=0 plain_ns=0 fade_server=0 plain_server=0
for _ in 1 2; do
    read -r p w < <(idle_scene idle-opacity opacity "$opacity_seconds")
    plain_ns=$((plain_ns + p)) plain_server=$((plain_server + w))
    read -r p w < <(idle_scene idle-opacity fade "$opacity_seconds")
    fade_ns=$((fade_ns + p)) fade_server=$((fade_server + w))
done
awk -v f="$fade_ns" -v o="$plain_ns" -v fs="$fade_server" -v os="$plain_server" -v s=$((2 * opacity_seconds)) 'BEGIN {
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, 30 windows at @opacity 60 (% of a core, with server)", 100 * (o + os) / 1e9 / s, ""
    printf "| %-58s | %12.3f | %-18s |\n", "idle CPU, 30 windows at @fade 60 (% of a core, with server)", 100 * (f + fs) / 1e9 / s, ""
    if (o + os > 0) printf "| %-58s | %12.2f | %-18s |\n", "ratio @fade / @opacity", (f + fs) / (o + os), "< 1.3"
}'
