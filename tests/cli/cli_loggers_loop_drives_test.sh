#!/usr/bin/env bash
# kalvorne-cli's commands about the loggers themselves (name, loggers, read, diff) against real
# loop-mounted ext4 drives labelled Q-4800, each with a UUID of its own:
#   tests/cli/cli_loggers_loop_drives_test.sh <kalvorne-cli>
# Needs root; runs in a private mount namespace (tests/support/loop_drives.sh). Exit 77: skipped, with
# the reason.
set -euo pipefail

cli=$(realpath "${1:?usage: $0 <kalvorne-cli>}")
skip() {
    echo "[  SKIPPED ] kalvorne-cli loggers on loop drives: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

source "$(dirname "$0")/../support/loop_drives.sh"
loop_drives_private "$0" "$@" || skip "$loop_drives_why"
loop_drives_start kc-cli-loggers
loop_drives_hide Q-4800
work=$LOOP_WORK
drive=$work/drive
mkdir -p "$work/appdata"
export APPDATA=$work/appdata
uuids=(11111111-2222-4333-8444-555555555501 11111111-2222-4333-8444-555555555502)
for i in 1 2; do
    image=$work/image$i
    truncate -s 4M "$image" && mkfs.ext4 -q -F -L Q-4800 -U "${uuids[i - 1]}" "$image" || skip "mkfs.ext4 failed"
done
loop_drive_mount "$work/image1" "$drive" 2>/dev/null || skip "loop devices are not available"
umount "$drive"

club=$work/club.txt
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=CSV\nLogMode=5s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$club"
shore=$work/shore.txt
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=GPX\nLogMode=10s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$shore"

passed=0
ok() {
    echo "[       OK ] $*"
    passed=$((passed + 1))
}
run() {
    status=0
    "$cli" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# name: the logger plugged in is named by its UUID; status, the journal and a write show it.
loop_drive_mount "$work/image1" "$drive"
run name "Station 3"
[[ $status -eq 0 ]] || fail "name: exit status $status: $(cat "$work/err")"
grep -q "${uuids[0]}" "$work/out" || fail "name: $(cat "$work/out")"
grep -q "\"${uuids[0]}\": \"Station 3\"" "$APPDATA/KalvorneConfig/loggers.json" || fail "loggers.json: $(cat "$APPDATA/KalvorneConfig/loggers.json")"
run status
grep -q "^Station 3 (Q-4800) connected ($drive)" "$work/out" || fail "status: $(cat "$work/out")"
run write --file "$club"
[[ $status -eq 0 ]] || fail "write: exit status $status: $(cat "$work/err")"
grep -q "Station 3, $drive" "$work/out" || fail "write: the name is not shown: $(cat "$work/out")"
grep -q "\"volumeId\":\"${uuids[0]}\",\"loggerName\":\"Station 3\"" "$APPDATA/KalvorneConfig/journal.jsonl" ||
    fail "journal: $(cat "$APPDATA/KalvorneConfig/journal.jsonl")"
ok "name names the plugged-in logger by its UUID; status, write and the journal show it"

# read: the pending CONFIG.TXT, byte for byte with --out; diff against the same and another file.
run read --out "$work/read.txt"
[[ $status -eq 0 ]] && cmp -s "$club" "$work/read.txt" || fail "read --out: status $status: $(cat "$work/err")"
run read
cmp -s "$club" "$work/out" || fail "read: $(cat "$work/out")"
run diff --file "$club"
[[ $status -eq 0 ]] || fail "diff, same: exit status $status: $(cat "$work/out" "$work/err")"
run diff --file "$shore" --json
[[ $status -eq 1 ]] || fail "diff, other: exit status $status: $(cat "$work/out" "$work/err")"
[[ $(grep -c '"event":"difference"' "$work/out") -eq 2 ]] || fail "diff: $(cat "$work/out")"
grep -q '"key":"LogMode","onLogger":"5s","inProfile":"10s"' "$work/out" || fail "diff: $(cat "$work/out")"
ok "read prints and saves the pending CONFIG.TXT; diff tells the same settings and the differing ones"

# The device took the settings: CONFIG.TXT gone, INFO.TXT written.
rm "$drive/CONFIG.TXT"
printf 'FW=1.2\n' >"$drive/INFO.TXT"
run read
[[ $status -eq 5 ]] || fail "read without CONFIG.TXT: exit status $status"
grep -q "FW=1.2" "$work/out" || fail "read without CONFIG.TXT: $(cat "$work/out")"
run diff --file "$club"
[[ $status -eq 5 ]] || fail "diff without CONFIG.TXT: exit status $status"
ok "without a pending CONFIG.TXT, read and diff exit 5 and read tells INFO.TXT"

# loggers: one row per identity, the plugged-in one with its state.
umount "$drive"
loop_drive_mount "$work/image2" "$drive"
run write --file "$shore"
[[ $status -eq 0 ]] || fail "write to the second drive: exit status $status: $(cat "$work/out" "$work/err")"
umount "$drive"
loop_drive_mount "$work/image1" "$drive"
run loggers --json
[[ $status -eq 0 ]] || fail "loggers: exit status $status: $(cat "$work/err")"
[[ $(grep -c '"event":"logger"' "$work/out") -eq 2 ]] || fail "loggers: $(cat "$work/out")"
grep "${uuids[0]}" "$work/out" | grep -q '"name":"Station 3".*"pluggedIn":true,"state":"taken"' || fail "loggers, plugged in: $(cat "$work/out")"
grep "${uuids[1]}" "$work/out" | grep -q '"pluggedIn":false' || fail "loggers, the other: $(cat "$work/out")"
run loggers --csv
[[ $(head -n 1 "$work/out") == "name,volumeId,profile" ]] || fail "loggers --csv: $(cat "$work/out")"
grep -q "^Station 3,${uuids[0]},$" "$work/out" || fail "loggers --csv: $(cat "$work/out")"
run name --clear
run status
grep -q "^Q-4800 connected ($drive)" "$work/out" || fail "status after --clear: $(cat "$work/out")"
umount "$drive"
ok "loggers lists each identity with the plugged-in one's state; --csv starts a roster; --clear takes the name"

echo "$passed passed, 0 failed"
