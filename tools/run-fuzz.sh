#!/usr/bin/env bash
# Runs the parse fuzzer for a bounded time from a scratch copy of the seed corpus; fails on any finding.
# Usage: tools/run-fuzz.sh <build-dir> <seconds>
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <build-dir> <seconds>" >&2
    exit 2
fi
build_dir=$(realpath "$1")
seconds=$2
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzzer="$build_dir/fuzz/kc_fuzz_parse"
if [ ! -x "$fuzzer" ]; then
    echo "no fuzzer at $fuzzer; configure and build the fuzz preset first" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo/fuzz/corpus/parse" "$work/corpus"
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"

echo "Fuzzing parse for ${seconds} s"
if ! "$fuzzer" "$work/corpus" -dict="$repo/fuzz/parse.dict" -max_total_time="$seconds" -max_len=16384 \
    -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "parse fuzzer found a failure; reproducer in $artifacts" >&2
    exit 1
fi
grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/log" || true
echo "parse fuzzer: no failure in ${seconds} s"
