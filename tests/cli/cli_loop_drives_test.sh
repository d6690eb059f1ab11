#!/usr/bin/env bash
# kalvorne-cli against real loop-mounted ext4 drives labelled Q-4800, plugged in one after another:
#   tests/cli/cli_loop_drives_test.sh <kalvorne-cli>
# Needs root. Runs in a private mount namespace (tests/support/loop_drives.sh): drives that other
# programs mount are unmounted there (only there), so the program sees this test's drives alone and
# never writes anyone else's, and this test's drives are never seen outside. Exit 77: skipped, with the
# reason.
set -euo pipefail

cli=$(realpath "${1:?usage: $0 <kalvorne-cli>}")
source "$(dirname "$0")/../support/cli_loop_drives.sh"
cli_loop_drives_start "kalvorne-cli loop drives" kc-cli-loop "$0" "$@"

# Already canonical, so CONFIG.TXT must hold exactly these bytes.
good=$work/good.txt
printf '[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=CSV\nLogMode=5s\nSpeedMask=OFF\nOneTrackPerDay=ON\n\n[SCHEDULE]\nSchedule=OFF\n' >"$good"
bad=$work/bad.txt
printf 'Schedule=ON\nWake=24:00\n' >"$bad"

events() { grep -c "\"event\":\"$2\"" "$1" || true; }
at_least() { (($(events "$1" "$2") >= $3)); }
last_is() { tail -n 1 "$1" | grep -q "\"event\":\"$2\""; }
journal_lines() { [[ -f $APPDATA/KalvorneConfig/journal.jsonl ]] && wc -l <"$APPDATA/KalvorneConfig/journal.jsonl" || echo 0; }

# 1. An invalid configuration is refused before any drive is touched.
loop_drive_mount "$work/image1" "$drive"
status=0
"$cli" write --file "$bad" --wait --count 3 --eject --json >"$work/refused.jsonl" || status=$?
[[ $status -eq 3 ]] || fail "invalid configuration: exit status $status, expected 3"
[[ ! -e $drive/CONFIG.TXT ]] || fail "invalid configuration reached the drive"
[[ $(journal_lines) -eq 0 ]] || fail "invalid configuration was journalled"
umount "$drive"
ok "an invalid configuration is refused before any drive is touched"

# 1b. The folder of the profiles and the journal on the logger itself: refused, the drive untouched, and
# nothing left in the mount point's folder once the drive is gone.
loop_drive_mount "$work/image1" "$drive"
mkdir "$drive/data"
status=0
APPDATA= XDG_DATA_HOME=$drive/data "$cli" write --file "$good" --eject >"$work/ondrive.out" 2>"$work/ondrive.err" ||
    status=$?
[[ $status -eq 1 ]] || fail "data folder on the drive: exit status $status, expected 1"
grep -q "is on the Q-4800 drive at $drive: nothing was written" "$work/ondrive.err" ||
    fail "data folder on the drive: $(cat "$work/ondrive.err")"
[[ ! -e $drive/CONFIG.TXT && -z $(ls -A "$drive/data") ]] || fail "data folder on the drive: the drive was written"
rmdir "$drive/data"
umount "$drive"
[[ -z $(ls -A "$drive") ]] || fail "data folder on the drive: left in the mount point: $(ls -A "$drive")"
ok "a data folder on the drive itself is refused before the drive is touched"

# 2. Three drives plugged in one after another, at the same mount point as a desktop would use.
"$cli" write --file "$good" --count 3 --json >"$work/run.jsonl" 2>"$work/run.err" &
pid=$!
for i in 1 2 3; do
    loop_drive_mount "$work/image$i" "$drive"
    wait_until 30 at_least "$work/run.jsonl" drive "$i" || fail "drive $i was not written: $(cat "$work/run.jsonl" "$work/run.err")"
    cmp -s "$good" "$drive/CONFIG.TXT" || fail "drive $i holds another CONFIG.TXT"
    [[ ! -e $drive/CONFIG.TXT.tmp ]] || fail "drive $i kept CONFIG.TXT.tmp"
    umount "$drive"
    # The program must see the drive gone before the next one comes; it says so at once.
    if ((i < 3)); then
        wait_until 30 last_is "$work/run.jsonl" waiting || fail "drive $i: its removal was not seen: $(cat "$work/run.jsonl")"
    fi
done
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "fleet of three: exit status $status: $(cat "$work/run.err")"
[[ $(events "$work/run.jsonl" drive) -eq 3 ]] || fail "fleet of three: $(events "$work/run.jsonl" drive) drive events"
grep -q '"event":"done","done":3,"count":3' "$work/run.jsonl" || fail "fleet of three: no done event"
[[ $(journal_lines) -eq 3 ]] || fail "fleet of three: the journal holds $(journal_lines) lines"
"$cli" journal --json >"$work/journal.jsonl"
[[ $(events "$work/journal.jsonl" entry) -eq 3 ]] || fail "kalvorne-cli journal printed $(events "$work/journal.jsonl" entry) entries"
digest=$(sha256sum "$good" | cut -c1-64)
[[ $(grep -c "\"path\":\"$drive\".*\"sha256\":\"$digest\",\"write\":\"ok\"" "$work/journal.jsonl") -eq 3 ]] ||
    fail "journal entries do not name the drive, the text's digest and the write: $(cat "$work/journal.jsonl")"
for i in 1 2 3; do
    loop_drive_mount "$work/image$i" "$drive" ro
    cmp -s "$good" "$drive/CONFIG.TXT" || fail "drive $i lost its CONFIG.TXT"
    umount "$drive"
done
ok "a count of three drives mounted one after another is written three times and journalled three times"

# 3. Ctrl+C between two drives stops the run; the drive written stays written.
"$cli" write --file "$good" --count 3 --json >"$work/stop.jsonl" 2>"$work/stop.err" &
pid=$!
loop_drive_mount "$work/image1" "$drive"
wait_until 30 at_least "$work/stop.jsonl" drive 1 || fail "Ctrl+C run: drive 1 was not written"
kill -INT "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 130 ]] || fail "Ctrl+C: exit status $status, expected 130"
grep -q '"event":"stopped","done":1,"count":3' "$work/stop.jsonl" || fail "Ctrl+C: no stopped event: $(cat "$work/stop.jsonl")"
[[ $(journal_lines) -eq 4 ]] || fail "Ctrl+C: the journal holds $(journal_lines) lines"
umount "$drive"
ok "Ctrl+C between drives stops with status 130"

# 4. With --eject the program lets go of each drive itself; the next one is plugged in after that.
"$cli" write --file "$good" --count 2 --eject --json >"$work/eject.jsonl" 2>"$work/eject.err" &
pid=$!
loop_drive_mount "$work/image2" "$drive"
wait_until 30 at_least "$work/eject.jsonl" drive 1 || fail "eject run: drive 1 was not written"
can_eject=yes
if grep -q '"eject":"failed"' "$work/eject.jsonl"; then
    can_eject=""
    wait "$pid" || true
    umount "$drive" 2>/dev/null || true
    echo "[  SKIPPED ] --eject: this system cannot eject here: $(grep -o '"message":"[^"]*"' "$work/eject.jsonl" | tail -1)"
else
    wait_until 10 bash -c "! findmnt -rn '$drive' >/dev/null" || fail "eject run: drive 1 is still mounted"
    loop_drive_mount "$work/image3" "$drive"
    status=0
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "eject run: exit status $status: $(cat "$work/eject.err")"
    [[ $(grep -c '"eject":"ejected"' "$work/eject.jsonl") -eq 2 ]] || fail "eject run: $(cat "$work/eject.jsonl")"
    ok "--eject ejects each drive and the next one is taken"
fi

# 5. A stop during the eject: the umount that the program started keeps running (a process group of its
#    own), so the drive is still ejected and journalled; then the program exits with 128 plus the
#    signal's number, also after the last drive, and leaves no CONFIG.TXT.tmp. Each signal goes to the
#    program's whole process group, as a terminal sends it. A slow umount, bound over the real one in
#    this namespace only, makes the signal land while it runs.
if [[ -z $can_eject ]]; then
    echo "[  SKIPPED ] a stop during the eject: this system cannot eject here"
elif command -v udisksctl >/dev/null; then
    echo "[  SKIPPED ] a stop during the eject: the eject goes through udisksctl here, not umount"
else
    umount_path=$(command -v umount)
    real_umount=$work/real-umount
    cp "$umount_path" "$real_umount"
    printf '#!/bin/bash\necho $$ >"%s"\nsleep 2\nexec "%s" "$@"\n' "$work/umount-started" "$real_umount" >"$work/slow-umount"
    chmod +x "$work/slow-umount"
    mount --bind "$work/slow-umount" "$umount_path"
    digest=$(sha256sum "$good" | cut -c1-64)
    image=1
    # signal, drives asked for, exit status, last event
    for stop in "INT 2 130 stopped" "TERM 1 143 done" "HUP 2 129 stopped"; do
        read -r signal count expected last <<<"$stop"
        rm -f "$work/umount-started"
        loop_drive_mount "$work/image$image" "$drive"
        before=$(journal_lines)
        # setsid: a process group of the program's own, as a terminal gives its foreground job.
        setsid "$cli" write --file "$good" --count "$count" --eject --json >"$work/sig.jsonl" 2>"$work/sig.err" &
        pid=$!
        wait_until 30 test -e "$work/umount-started" ||
            fail "SIG$signal: the eject did not start: $(cat "$work/sig.jsonl" "$work/sig.err")"
        kill "-$signal" -- "-$pid"
        status=0
        wait "$pid" || status=$?
        [[ $status -eq $expected ]] ||
            fail "SIG$signal: exit status $status, expected $expected: $(cat "$work/sig.jsonl" "$work/sig.err")"
        ! loop_drive_mounted "$drive" || fail "SIG$signal: the drive is still mounted: $(cat "$work/sig.jsonl")"
        grep -q '"eject":"ejected"' "$work/sig.jsonl" || fail "SIG$signal: not ejected: $(cat "$work/sig.jsonl" "$work/sig.err")"
        last_is "$work/sig.jsonl" "$last" || fail "SIG$signal: the last event is not $last: $(cat "$work/sig.jsonl")"
        [[ $(journal_lines) -eq $((before + 1)) ]] ||
            fail "SIG$signal: the journal holds $(journal_lines) lines, expected $((before + 1))"
        entry=$(tail -n 1 "$APPDATA/KalvorneConfig/journal.jsonl")
        for field in '"program":"kalvorne-cli"' "\"path\":\"$drive\"" "\"sha256\":\"$digest\"" '"write":"ok"' \
            '"verification":"passed"' '"eject":"ejected"'; do
            [[ $entry == *"$field"* ]] || fail "SIG$signal: the journal line lacks $field: $entry"
        done
        loop_drive_mount "$work/image$image" "$drive" ro
        cmp -s "$good" "$drive/CONFIG.TXT" || fail "SIG$signal: the drive holds another CONFIG.TXT"
        [[ ! -e $drive/CONFIG.TXT.tmp ]] || fail "SIG$signal: CONFIG.TXT.tmp was left on the drive"
        "$real_umount" "$drive"
        ok "SIG$signal during the eject: the drive is ejected and journalled, exit status $expected"
        image=$((image % 3 + 1))
    done
    "$real_umount" "$umount_path"
fi

# 6. A run counts loggers. The first one, written and ejected, is plugged in again: it is left alone and the
#    run waits on. The next one is held by a shell in its folder, so its eject fails: it counts as
#    written all the same, and once removed by hand the run takes the last one; the exit status says
#    that an eject failed.
if [[ -z $can_eject ]]; then
    echo "[  SKIPPED ] a run counting loggers: this system cannot eject here"
else
    before=$(journal_lines)
    "$cli" write --file "$good" --count 3 --eject --json >"$work/loggers.jsonl" 2>"$work/loggers.err" &
    pid=$!
    loop_drive_mount "$work/image1" "$drive"
    wait_until 30 at_least "$work/loggers.jsonl" drive 1 || fail "loggers: the first was not written"
    wait_until 10 bash -c "! findmnt -rn '$drive' >/dev/null" || fail "loggers: the first was not ejected"
    loop_drive_mount "$work/image1" "$drive"
    wait_until 30 at_least "$work/loggers.jsonl" repeated 1 ||
        fail "loggers: the first one again was not refused: $(cat "$work/loggers.jsonl")"
    grep -q 'This Q-4800 was already written in this run' "$work/loggers.jsonl" || fail "loggers: no refusal text"
    [[ $(events "$work/loggers.jsonl" drive) -eq 1 ]] || fail "loggers: the first one was written twice"
    umount "$drive"
    loop_drive_mount "$work/image2" "$drive"
    (cd "$drive" && exec sleep 60) &
    holder=$!
    loop_drives_pids+=("$holder")
    wait_until 30 at_least "$work/loggers.jsonl" drive 2 || fail "loggers: the second was not written"
    grep '"event":"drive"' "$work/loggers.jsonl" | tail -n 1 | grep -q '"eject":"failed"' ||
        fail "loggers: the busy drive's eject did not fail: $(cat "$work/loggers.jsonl")"
    cmp -s "$good" "$drive/CONFIG.TXT" || fail "loggers: the busy drive does not hold the configuration"
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    wait_until 10 umount "$drive" || fail "loggers: the busy drive could not be removed by hand"
    loop_drive_mount "$work/image3" "$drive"
    status=0
    wait "$pid" || status=$?
    [[ $status -eq 7 ]] || fail "loggers: exit status $status, expected 7: $(cat "$work/loggers.err")"
    grep -q '"event":"done","done":3,"count":3' "$work/loggers.jsonl" || fail "loggers: $(cat "$work/loggers.jsonl")"
    [[ $(journal_lines) -eq $((before + 3)) ]] || fail "loggers: the journal holds $(($(journal_lines) - before)) new lines"
    umount "$drive" 2>/dev/null || true
    ok "a logger plugged in again is left alone, and one whose eject failed counts and is removed by hand"
fi

echo "$passed passed, 0 failed"
