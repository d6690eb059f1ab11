#!/usr/bin/env bash
# Start-up, memory and responsiveness figures of the main window against a bare Qt window, how soon
# the window sees a newly mounted drive, and the time per device in a fleet run of kalvorne-cli
# (tools/bench_fleet.sh); the last two as root, with loop-mounted drives, and skipped otherwise.
# Usage: tools/bench.sh [build-dir] [rounds]   (default build/release, 7 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
bench=$build/tools/bench/kc_ui_bench
[[ -x $bench ]] || { echo "bench: no $bench (build it first)" >&2; exit 1; }
# The real window lists profiles: keep the profile store out of the real home folder.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
if [[ -n ${DISPLAY:-} ]]; then
    HOME=$home "$bench" "${2:-7}"
else
    echo "bench: no DISPLAY; measuring under xvfb-run (X11 through Xvfb)." >&2
    HOME=$home xvfb-run -a -s "-screen 0 1920x1080x24" "$bench" "${2:-7}"
fi
tools/bench_fleet.sh "$build/cli/kalvorne-cli"
