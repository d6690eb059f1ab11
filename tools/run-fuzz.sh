#!/usr/bin/env bash
# Runs each fuzzer (the parser's, the command bridge's) for a bounded time from a scratch copy of its
# seed corpus; fails on any finding.
# Usage: tools/run-fuzz.sh <build-dir> <seconds per fuzzer>
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <build-dir> <seconds per fuzzer>" >&2
    exit 2
fi
build_dir=$(realpath "$1")
seconds=$2
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, longest input
for target in "parse 16384" "bridge 4096"; do
    read -r name max_len <<<"$target"
    fuzzer="$build_dir/fuzz/kc_fuzz_$name"
    if [ ! -x "$fuzzer" ]; then
        echo "no fuzzer at $fuzzer; configure and build the fuzz preset first" >&2
        exit 2
    fi
    cp -r "$repo/fuzz/corpus/$name" "$work/corpus-$name"
    echo "Fuzzing $name for ${seconds} s"
    if ! "$fuzzer" "$work/corpus-$name" -dict="$repo/fuzz/$name.dict" -max_total_time="$seconds" \
        -max_len="$max_len" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" >"$work/log-$name" 2>&1; then
        tail -n 60 "$work/log-$name"
        echo "$name fuzzer found a failure; reproducer in $artifacts" >&2
        exit 1
    fi
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/log-$name" || true
    echo "$name fuzzer: no failure in ${seconds} s"
done
