#!/usr/bin/env bash
# A check by hand, not part of the suite: a Wine prefix of its own at 144 DPI
# (150 %), running the tests that read and set other programs' window sizes and
# draw the menu, the pickers, About and the rules window (which check their lengths at the
# desktop's DPI: 1.5 times those at 96). Screenshots land in
# build/mingw/bin/screenshots.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
cmake --preset mingw -DTOVALIN_BUILD_TESTS=ON >/dev/null
cmake --build --preset mingw --parallel "$(nproc)" >/dev/null
# shellcheck source=tools/wine-session.sh
source "$root/tools/wine-session.sh"
trap wine_session_stop EXIT
prefix="$root/build/mingw/wineprefix-dpi"
wine_session_start "$prefix" >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wine_session_stop
wine_session_start "$prefix" >/dev/null # the new DPI needs a fresh server
wine "$root/build/mingw/bin/winprobe.exe" wait-tray 60
wine "$root/build/mingw/bin/unit_tests.exe" --gtest_filter='MenuLook.*:PickerPaint.*:AboutWindow.*'
wine "$root/build/mingw/bin/e2e_tests.exe" \
    --gtest_filter='Program.HandEdit*:Enforcement.*:Registration.*:TrayMenu.FeatureSubmenu*:TrayMenu.FollowsTheSystemMode*:TrayMenu.TheRegionPicker*:Pickers.*:About.*:MenuFonts.*:RulesWindow.*'
