#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the checked-in .clang-format (Debian's clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "Formatting differs: run  clang-format -i <file>  on the files above." >&2
    exit 1
fi
echo "Format: ${#files[@]} files match .clang-format."
