#!/usr/bin/env bash
# Time per drive in a fleet run of kalvorne-cli against the floor: the same steps done by hand
# (kc_bench_fleet_floor), measured alternately on the same kind of loop drive, medians of both.
# For the program: from the moment a drive is mounted until it reports the drive written, read back,
# ejected (or only written and read back where this system cannot eject: then the floor does not
# unmount either) and journalled. For the complete floor: from the mount until the helper, which finds
# the drive by its label, writes, reads back, unmounts and appends a journal line, is done.
# Real ext4 images, loop-mounted inside a private mount namespace (tests/support/loop_drives.sh), so
# that no other drive is seen and none of these is seen outside. Needs root.
# Usage: tools/bench_fleet.sh <kalvorne-cli> <kc_bench_fleet_floor> [rounds]   (default 9 rounds)
set -euo pipefail

cli=$(realpath "${1:?usage: $0 <kalvorne-cli> <kc_bench_fleet_floor> [rounds]}")
floor=$(realpath "${2:?usage: $0 <kalvorne-cli> <kc_bench_fleet_floor> [rounds]}")
rounds=${3:-9}
source "$(dirname "$0")/../tests/support/loop_drives.sh"
if ! loop_drives_private "$0" "$cli" "$floor" "$rounds"; then
    echo "fleet: skipped ($loop_drives_why)"
    exit 0
fi
loop_drives_start kc-bench-fleet
loop_drives_hide Q-4800
work=$LOOP_WORK
drive=$work/drive
bare=$work/bare
mkdir -p "$work/appdata"
export APPDATA=$work/appdata
# The program takes only drives labelled Q-4800, so the floor's drives, labelled otherwise, never
# reach it. A fleet run writes each logger once: every round brings a drive of its own (a file system
# with a UUID of its own).
for ((i = 1; i <= rounds; i++)); do
    loop_drive_image "image$i" 8M Q-4800 >/dev/null
done
for i in 1 2 3; do
    loop_drive_image "floor$i" 8M FLOOR >/dev/null
done
config=$work/config.txt
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=CSV\nLogMode=5s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$config"

# Does this system eject a loop drive? One try decides how the run goes.
loop_drive_mount "$work/image1" "$drive"
eject=--eject
"$cli" write --file "$config" --eject --json >"$work/probe.jsonl" 2>/dev/null || true
if ! grep -q '"eject":"ejected"' "$work/probe.jsonl"; then
    eject=
    umount "$drive"
fi

microseconds() { echo "${EPOCHREALTIME//[.,]/}"; }
exec {events}< <(exec "$cli" write --file "$config" --count "$rounds" $eject --json 2>"$work/run.err")
loop_drives_pids+=($!)
# Reads the program's events until one named $1.
next_event() {
    local line
    while IFS= read -r -t 30 -u "$events" line; do
        [[ $line == *"\"event\":\"$1\""* ]] && return 0
    done
    echo "fleet: no $1 event from the program: $(cat "$work/run.err")" >&2
    exit 1
}

next_event waiting
program=()
floors=()
for ((i = 1; i <= rounds; i++)); do
    loop_drive_mount "$work/image$i" "$drive"
    start=$(microseconds)
    next_event drive
    program+=($((($(microseconds) - start) / 1000)))
    [[ -n $eject ]] || umount "$drive"
    if ((i < rounds)); then
        next_event waiting # it has seen the drive go
    fi

    loop_drive_mount "$work/floor$((i % 3 + 1))" "$bare"
    start=$(microseconds)
    "$floor" FLOOR "$config" "$work/floor-journal.jsonl" ${eject:+--unmount}
    floors+=($((($(microseconds) - start) / 1000)))
    [[ -n $eject ]] || umount "$bare"
done
next_event done

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
per_drive=$(median "${program[@]}")
floor_ms=$(median "${floors[@]}")
steps="written, read back"
if [[ -n $eject ]]; then
    steps="$steps and ejected"
else
    steps="$steps (this system cannot eject here: neither unmounts)"
fi
echo "fleet: $rounds drives, mount -> $steps; program ${program[*]} ms, by hand ${floors[*]} ms"
echo "fleet: per drive $per_drive ms, complete floor $floor_ms ms (found by label, written, read back," \
    "unmounted, journalled by hand), ratio" \
    "$(awk -v a="$per_drive" -v b="$floor_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }') (goal <= 1.5)"
