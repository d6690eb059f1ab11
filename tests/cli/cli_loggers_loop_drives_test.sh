#!/usr/bin/env bash
# kalvorne-cli's commands about the loggers themselves (name, loggers, read, diff, and a roster run)
# against real loop-mounted ext4 drives labelled Q-4800, each with a UUID of its own:
#   tests/cli/cli_loggers_loop_drives_test.sh <kalvorne-cli>
# Needs root; runs in a private mount namespace (tests/support/loop_drives.sh). Exit 77: skipped, with
# the reason.
set -euo pipefail

cli=$(realpath "${1:?usage: $0 <kalvorne-cli>}")
uuids=(11111111-2222-4333-8444-555555555501 11111111-2222-4333-8444-555555555502
    11111111-2222-4333-8444-555555555503)
source "$(dirname "$0")/../support/cli_loop_drives.sh"
cli_loop_drives_start "kalvorne-cli loggers on loop drives" kc-cli-loggers "$0" "$@"

club=$work/club.txt
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=CSV\nLogMode=5s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$club"
shore=$work/shore.txt
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=GPX\nLogMode=10s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$shore"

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

# A roster run of three drives at the same mount point: two listed with different profiles, one not.
# The one not listed is refused and the run waits; each listed one gets its row's profile and name.
mkdir -p "$APPDATA/KalvorneConfig/profiles/q4800"
# Profiles as the window keeps them: the text and its metadata.
save_profile() {
    local id=$1 name=$2 file=$3
    cp "$file" "$APPDATA/KalvorneConfig/profiles/q4800/$id.txt"
    printf '{"displayName":"%s"}' "$name" >"$APPDATA/KalvorneConfig/profiles/q4800/$id.meta.json"
}
save_profile config-club-1 Club "$club"
save_profile config-shore-2 Shore "$shore"
"$cli" profiles | grep -q "config-shore-2" || fail "profiles were not saved: $("$cli" profiles)"
# The drive to be refused starts without a CONFIG.TXT, so that any write to it shows.
loop_drive_mount "$work/image2" "$drive"
rm -f "$drive/CONFIG.TXT"
umount "$drive"
roster=$work/roster.csv
printf '\xEF\xBB\xBFname,volumeId,profile\r\n"Station 1, north",%s,Club\r\nStation 3,%s,Shore\r\n' "${uuids[0]}" "${uuids[2]}" >"$roster"
before=$(wc -l <"$APPDATA/KalvorneConfig/journal.jsonl")
"$cli" write --roster "$roster" --count 2 --json >"$work/roster.jsonl" 2>"$work/roster.err" &
pid=$!
for i in 1 2 3; do
    loop_drive_mount "$work/image$i" "$drive"
    if ((i == 2)); then
        wait_until 30 grep -q '"event":"unlisted"' "$work/roster.jsonl" || fail "drive 2 was not refused: $(cat "$work/roster.jsonl" "$work/roster.err")"
    else
        wait_until 30 grep -q "\"volumeId\":\"${uuids[i - 1]}\".*\"write\":\"ok\"" "$work/roster.jsonl" ||
            fail "drive $i was not written: $(cat "$work/roster.jsonl" "$work/roster.err")"
    fi
    umount "$drive"
done
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "roster run: exit status $status: $(cat "$work/roster.err")"
for i in 1 2 3; do
    loop_drive_mount "$work/image$i" "$drive" ro
    case $i in
    1) cmp -s "$club" "$drive/CONFIG.TXT" || fail "drive 1 holds another CONFIG.TXT" ;;
    2) [[ ! -e $drive/CONFIG.TXT ]] || fail "the drive not in the roster was written" ;;
    3) cmp -s "$shore" "$drive/CONFIG.TXT" || fail "drive 3 holds another CONFIG.TXT" ;;
    esac
    umount "$drive"
done
[[ $(($(wc -l <"$APPDATA/KalvorneConfig/journal.jsonl") - before)) -eq 2 ]] || fail "roster run: not two journal lines"
tail -n 2 "$APPDATA/KalvorneConfig/journal.jsonl" | head -n 1 | grep -q '"loggerName":"Station 1, north".*"profileName":"Club"' ||
    fail "roster run journal: $(tail -n 2 "$APPDATA/KalvorneConfig/journal.jsonl")"
tail -n 1 "$APPDATA/KalvorneConfig/journal.jsonl" | grep -q '"loggerName":"Station 3".*"profileName":"Shore"' ||
    fail "roster run journal: $(tail -n 1 "$APPDATA/KalvorneConfig/journal.jsonl")"
# Refused whole, before any drive is touched.
printf 'name,volumeId,profile\na,%s,Nobody\nb,%s,Club\n' "${uuids[0]}" "${uuids[0]}" >"$work/bad.csv"
loop_drive_mount "$work/image2" "$drive"
run write --roster "$work/bad.csv" --count 2
[[ $status -eq 3 ]] || fail "bad roster: exit status $status"
grep -q "line 2" "$work/err" && grep -q "line 3" "$work/err" || fail "bad roster: $(cat "$work/err")"
[[ ! -e $drive/CONFIG.TXT ]] || fail "a bad roster reached the drive"
umount "$drive"
ok "a roster run writes the two listed drives their own profiles and names and refuses the third"

echo "$passed passed, 0 failed"
