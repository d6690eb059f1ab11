#!/usr/bin/env bash
# The drive's lookup with a large mount table: `kalvorne-cli status` against the plain C lookup
# (kc_bench_mounts status: one pass over the table, the label's link or a libblkid probe, the two files
# read), the CPU that the idle window and a waiting `kalvorne-cli write --wait` take, and, where strace
# is installed, how often one hand-off reads the mount table and probes the drive. Every figure from one
# run, its reference beside it.
# The drive and the extra mounts (small tmpfs file systems) exist only inside a private mount namespace
# (tests/support/loop_drives.sh), so that none of them is seen outside. Needs root.
# Usage: tools/bench_mounts.sh <build-dir> [rounds] [mounts]   (default 9 rounds, 10 000 mounts)
set -euo pipefail

build=$(realpath "${1:?usage: $0 <build-dir> [rounds] [mounts]}")
rounds=${2:-9}
count=${3:-10000}
source "$(dirname "$0")/../tests/support/loop_drives.sh"
if ! loop_drives_private "$0" "$build" "$rounds" "$count"; then
    echo "mounts: skipped ($loop_drives_why)"
    exit 0
fi
cli=$build/cli/kalvorne-cli
app=$build/app/kalvorne-config
helper=$build/tools/bench/kc_bench_mounts
bare=$build/tools/bench/kc_bench_bare_window
loop_drives_start kc-bench-mounts
loop_drives_hide Q-4800
work=$LOOP_WORK
# The profiles and the journal stay out of the real home folder.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share APPDATA=$work/appdata
mkdir -p "$HOME" "$APPDATA"
drive=$work/drive
loop_drive_mount "$(loop_drive_image image 8M Q-4800)" "$drive"
# The extra mounts sit under one tmpfs of their own, so that one lazy unmount takes them all away again.
many=$work/many
mkdir -p "$many"
mount -t tmpfs kc-bench "$many"
cleanup_many() {
    umount -l "$many" 2>/dev/null || true
    loop_drives_cleanup
}
trap cleanup_many EXIT
"$helper" mount "$many" "$count"
config=$work/config.txt
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=CSV\nLogMode=5s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$config"
mounts=$(wc -l </proc/self/mountinfo)

microseconds() { echo "${EPOCHREALTIME//[.,]/}"; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# status against the plain lookup, alternately.
program=()
plain=()
for ((i = 0; i < rounds; i++)); do
    start=$(microseconds)
    "$cli" status >/dev/null
    program+=($(($(microseconds) - start)))
    start=$(microseconds)
    "$helper" status Q-4800 >/dev/null
    plain+=($(($(microseconds) - start)))
done
status_us=$(median "${program[@]}")
plain_us=$(median "${plain[@]}")
echo "mounts: status with $mounts mounts $((status_us / 1000)).$(((status_us % 1000) / 100)) ms, plain C lookup" \
    "$((plain_us / 1000)).$(((plain_us % 1000) / 100)) ms, ratio $(ratio "$status_us" "$plain_us") (goal <= 2)"

# The CPU time of all of a process's threads so far, in nanoseconds.
cpu_ns() {
    local total=0 task run rest
    for task in /proc/"$1"/task/*/schedstat; do
        read -r run rest <"$task" 2>/dev/null || continue
        total=$((total + run))
    done
    echo "$total"
}
# The CPU a running process takes per second of $2 seconds, in ms/s with one decimal.
cpu_per_second() {
    local before after
    before=$(cpu_ns "$1")
    sleep "$2"
    after=$(cpu_ns "$1")
    awk -v d="$((after - before))" -v s="$2" 'BEGIN { printf "%.1f", d / 1e6 / s }'
}
settle=3
span=10

# write --wait with no drive there: it waits for one.
umount "$drive"
"$cli" write --file "$config" --wait >/dev/null 2>&1 &
waiter=$!
loop_drives_pids+=("$waiter")
sleep "$settle"
wait_cpu=$(cpu_per_second "$waiter" "$span")
kill "$waiter" 2>/dev/null || true
wait "$waiter" 2>/dev/null || true
echo "mounts: write --wait while waiting, with $mounts mounts: $wait_cpu ms of CPU per second (goal <= 5)"

# The idle window, drive connected, against a bare Qt window, both on an X server of their own.
if command -v Xvfb >/dev/null && [[ -x $app && -x $bare ]]; then
    loop_drive_mount "$work/image" "$drive"
    exec {xfd}< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
    loop_drives_pids+=($!)
    display=
    read -r -t 10 -u "$xfd" display || true
    idle() {
        DISPLAY=:$display "$@" >/dev/null 2>&1 &
        local pid=$!
        loop_drives_pids+=("$pid")
        sleep "$settle"
        cpu_per_second "$pid" "$span"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    }
    if [[ -n $display ]]; then
        window_cpu=$(idle "$app")
        bare_cpu=$(idle "$bare" --stay)
        echo "mounts: idle window with $mounts mounts: $window_cpu ms of CPU per second, bare Qt window" \
            "$bare_cpu ms/s (goal <= 5)"
    else
        echo "mounts: idle window skipped (Xvfb did not start)"
    fi
else
    echo "mounts: idle window skipped (no Xvfb or no window built)"
fi

# How often one hand-off reads the mount table through (a read that reaches its end) and opens the
# drive's device (a libblkid probe).
if command -v strace >/dev/null; then
    mountpoint -q "$drive" || loop_drive_mount "$work/image" "$drive"
    device=$(findmnt -rn -o SOURCE "$drive")
    strace -f -qq -y -e trace=openat,read -o "$work/trace" "$cli" write --file "$config" >/dev/null 2>&1 ||
        true
    table_reads=$(grep -c 'mountinfo>, .* = 0$' "$work/trace" || true)
    probes=$(grep -c "openat(.*\"$device\"" "$work/trace" || true)
    echo "mounts: one hand-off reads the mount table $table_reads time(s) and opens the drive's device" \
        "$probes time(s) (strace)"
fi
