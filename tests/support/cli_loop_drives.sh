# The common start of kalvorne-cli's shell tests on loop drives (tests/support/loop_drives.sh). Sourced
# after `cli` is set:
#
#   source "$(dirname "$0")/../support/cli_loop_drives.sh"
#   cli_loop_drives_start "kalvorne-cli loop drives" kc-cli-loop "$0" "$@"
#
# In a private mount namespace, with other drives labelled Q-4800 hidden, it gives $work, $drive (the
# mount folder), APPDATA (an empty folder of its own) and three blank 4 MB images $work/image1..3
# labelled Q-4800, one with each UUID of the array `uuids` when that is set first; plus skip, fail, ok
# (counting in $passed) and wait_until. Exit 77 (skipped, with the reason) where loop drives cannot be
# made.

source "$(dirname "${BASH_SOURCE[0]}")/loop_drives.sh"

cli_loop_drives_what=""
skip() {
    echo "[  SKIPPED ] $cli_loop_drives_what: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
passed=0
ok() {
    echo "[       OK ] $*"
    passed=$((passed + 1))
}
# Polls every 0.1 s for up to $1 seconds until the rest of the line succeeds.
wait_until() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        ((tries > 0)) || return 1
        sleep 0.1
    done
}

# cli_loop_drives_start WHAT PREFIX SCRIPT [ARGUMENTS...]: WHAT names the test in its skip line, PREFIX
# its work folder; the script's path and arguments run it again in the private namespace.
cli_loop_drives_start() {
    cli_loop_drives_what=$1
    local prefix=$2 i
    shift 2
    loop_drives_private "$@" || skip "$loop_drives_why"
    loop_drives_start "$prefix"
    # Other drives labelled Q-4800 (other tests' drives, a real logger) leave this namespace.
    loop_drives_hide Q-4800
    work=$LOOP_WORK
    drive=$work/drive
    mkdir -p "$work/appdata"
    export APPDATA=$work/appdata
    for i in 1 2 3; do
        loop_drive_image "image$i" 4M Q-4800 "${uuids[i - 1]:-}" >/dev/null || skip "mkfs.ext4 failed"
    done
    loop_drive_mount "$work/image1" "$drive" 2>/dev/null || skip "loop devices are not available"
    umount "$drive"
}
