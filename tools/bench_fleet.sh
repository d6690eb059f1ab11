#!/usr/bin/env bash
# Time per device in a fleet run of kalvorne-cli: from the moment a drive is mounted until the program
# reports it written, read back and ejected (or only written, where this system cannot eject).
# Real ext4 images labelled Q-4800, loop-mounted one after another at the same mount point, inside a
# private mount namespace so that no other drive is seen and none of these is seen outside. Needs root.
# Usage: tools/bench_fleet.sh <kalvorne-cli> [drives]   (default 5 drives)
set -euo pipefail

cli=$(realpath "${1:?usage: $0 <kalvorne-cli> [drives]}")
drives=${2:-5}
if [[ $EUID -ne 0 ]]; then
    echo "fleet: skipped (needs root to loop-mount drives)"
    exit 0
fi
if [[ -z ${KC_PRIVATE_MOUNTS:-} ]]; then
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "fleet: skipped (no private mount namespace)"
        exit 0
    fi
    KC_PRIVATE_MOUNTS=1 exec unshare -m --propagation private "$0" "$@"
fi
while read -r target source; do
    target=$(printf '%b' "$target")
    source=$(printf '%b' "$source")
    [[ $source == /dev/* ]] || continue
    label=$(blkid -s LABEL -o value "$source" 2>/dev/null || true)
    [[ ${label,,} =~ ^[[:space:]]*q-4800[[:space:]]*$ ]] && umount -l "$target" 2>/dev/null || true
done < <(findmnt -rn -o TARGET,SOURCE)

work=$(mktemp -d /tmp/kc-bench-fleet.XXXXXX)
drive=$work/drive
cleanup() {
    local pid
    for pid in $(jobs -p); do
        kill "$pid" 2>/dev/null || true
    done
    umount "$drive" 2>/dev/null || true
    for image in "$work"/image*; do
        for loop in $(losetup -j "$image" -O NAME -n 2>/dev/null); do
            losetup -d "$loop" 2>/dev/null || true
        done
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$drive" "$work/appdata"
export APPDATA=$work/appdata
for ((i = 1; i <= drives; i++)); do
    truncate -s 8M "$work/image$i"
    mkfs.ext4 -q -F -L Q-4800 "$work/image$i"
done
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=CSV\nLogMode=5s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$work/config.txt"

now() { date +%s%N; }
events() { grep -c '"event":"drive"' "$work/run.jsonl" || true; }

# Does this system eject a loop drive? One try decides how the run goes.
mount -o loop "$work/image1" "$drive"
eject=--eject
"$cli" write --file "$work/config.txt" --eject --json >"$work/probe.jsonl" 2>/dev/null || true
if ! grep -q '"eject":"ejected"' "$work/probe.jsonl"; then
    eject=
    umount "$drive"
fi

"$cli" write --file "$work/config.txt" --count "$drives" $eject --json >"$work/run.jsonl" 2>"$work/run.err" &
pid=$!
times=()
start_all=$(now)
for ((i = 1; i <= drives; i++)); do
    mounted=$(now)
    mount -o loop "$work/image$i" "$drive"
    while (($(events) < i)); do
        kill -0 "$pid" 2>/dev/null || { echo "fleet: the run ended early: $(cat "$work/run.err")" >&2; exit 1; }
        sleep 0.005
    done
    times+=($((($(now) - mounted) / 1000000)))
    if [[ -z $eject ]]; then
        umount "$drive"
    else
        while findmnt -rn "$drive" >/dev/null; do sleep 0.005; done
    fi
    # Unplugging takes a person longer than one look of the program (0.5 s).
    sleep 0.6
done
wait "$pid"
total=$((($(now) - start_all) / 1000000))
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
sum=0
for t in "${times[@]}"; do sum=$((sum + t)); done
steps=written
grep -q '"verification":"passed"' "$work/run.jsonl" && steps="$steps, read back"
if [[ -n $eject ]]; then
    steps="$steps and ejected"
else
    steps="$steps (this system cannot eject here: the bench unmounts)"
fi
echo "fleet: $drives drives, mount -> $steps: min ${sorted[0]} ms, median ${sorted[$((drives / 2))]} ms," \
    "max ${sorted[-1]} ms, mean $((sum / drives)) ms (the program looks for drives every 500 ms)"
echo "fleet: whole run $total ms, with a 0.6 s unplug pause after each drive"
