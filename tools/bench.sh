#!/usr/bin/env bash
# Start-up, memory and responsiveness figures of the main window against a bare Qt window, how soon
# the window sees a newly mounted drive, list_profiles over 10 000 profiles against a plain loop, and
# the time per drive in a fleet run of kalvorne-cli against the same steps by hand
# (tools/bench_fleet.sh), the journal's last entries at 1 000 and 1 000 000 entries and the memory of
# listing it whole, the profile list at 1 000 to 100 000 profiles against a plain QListWidget and
# write --profile among 100 000 profiles against among 10, and the drive's lookup with 10 000 mounts
# (tools/bench_mounts.sh: status against a plain C lookup, the idle window's and a waiting write's CPU);
# the drive figures as root, with loop-mounted drives, and skipped otherwise.
# Usage: tools/bench.sh [build-dir] [rounds]   (default build/release, 7 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
bench=$build/tools/bench/kc_ui_bench
[[ -x $bench ]] || { echo "bench: no $bench (build it first)" >&2; exit 1; }
# The real window lists profiles: keep the profile store out of the real home folder.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Its drive is mounted where no other program sees it.
private=tests/support/in_private_mounts.sh
if [[ -n ${DISPLAY:-} ]]; then
    HOME=$home XDG_DATA_HOME=$home/.local/share "$private" "$bench" "${2:-7}"
else
    echo "bench: no DISPLAY; measuring under xvfb-run (X11 through Xvfb)." >&2
    HOME=$home XDG_DATA_HOME=$home/.local/share xvfb-run -a -s "-screen 0 1920x1080x24" "$private" "$bench" "${2:-7}"
fi
"$build/tools/bench/kc_profiles_bench"
# The profile list at scale against a plain QListWidget, Save's stall, and write --profile among many.
profiles_at_scale() {
    if [[ -n ${DISPLAY:-} ]]; then
        HOME=$home XDG_DATA_HOME=$home/.local/share "$build/tools/bench/kc_list_bench"
    else
        HOME=$home XDG_DATA_HOME=$home/.local/share xvfb-run -a -s "-screen 0 1920x1080x24" \
            "$build/tools/bench/kc_list_bench"
    fi
    "$build/tools/bench/kc_profile_lookup_bench" "$build/cli/kalvorne-cli"
}
profiles_at_scale
"$build/tools/bench/kc_journal_bench" "$build/cli/kalvorne-cli"
tools/bench_fleet.sh "$build/cli/kalvorne-cli" "$build/tools/bench/kc_bench_fleet_floor"
# The drive's lookup with a large mount table.
tools/bench_mounts.sh "$build"
