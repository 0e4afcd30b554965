#!/usr/bin/env bash
# Fails when a committed C++ file drifts from the committed .clang-format.
# With --fix, reformats those files instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "format-check: the files above drift from .clang-format; tools/format-check.sh --fix mends them" >&2
    exit 1
fi
