#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over the folders without Qt, with a build's compile commands. Prints each
# warning once (a header's come from every file that includes it), a count per check, and fails on any.
#   tools/lint.sh <build folder with compile_commands.json>
set -euo pipefail
build=$(realpath "${1:?build folder with compile_commands.json}")
cd "$(dirname "$0")/.."
source_root=$(pwd)

dirs=()
for dir in model platform device backend cli; do
    [ -d "$dir" ] && dirs+=("$dir")
done
files_regex="^$source_root/($(IFS='|' && echo "${dirs[*]}"))/[^/]*\.cpp$"

log=$build/lint.log
status=0
run-clang-tidy-19 -p "$build" -quiet -j "${LINT_JOBS:-$(nproc)}" "$files_regex" >"$log" 2>&1 || status=$?

mapfile -t warnings < <(grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$log" | sed -E "s|^$source_root/||; :a; s|[^/.][^/]*/\.\./||; ta" | sort -u)
if [ ${#warnings[@]} -gt 0 ]; then
    printf '%s\n' "${warnings[@]}"
    echo
    printf '%s\n' "${warnings[@]}" | grep -oE '\[[^]]+\]$' | sort | uniq -c | sort -rn
    echo "Lint: ${#warnings[@]} warning(s) in ${dirs[*]} (full output: $log)." >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "Lint: clang-tidy failed (status $status)." >&2
    exit 1
fi
echo "Lint: ${dirs[*]} are clean."
