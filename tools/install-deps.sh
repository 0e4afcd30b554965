#!/usr/bin/env bash
# Installs what building and running Tovalin on Debian or Ubuntu needs and is
# missing, and the packages named as arguments (what a check by hand needs
# besides). Safe to run again: it only calls apt-get when a package is absent.
set -euo pipefail

packages=(
    cmake make python3 clang-format
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest
    wine wine64
    # Wine's own Tahoma and Marlett; one CJK font for Japanese, Chinese and Korean.
    fonts-wine fonts-wqy-microhei
    xvfb xauth xdotool imagemagick
    # Two monitors for the multi-monitor tests: Xorg's dummy driver and xrandr.
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-deps: these packages are missing: ${missing[*]}" >&2
    echo "install-deps: installing them needs root or sudo, and neither is available." >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
