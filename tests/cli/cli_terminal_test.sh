#!/usr/bin/env bash
# kalvorne-cli in a pseudo-terminal 80 columns wide, waiting for the first of two drives: the live line
# is one row that fits the terminal, and keeps its "(drive 1 of 2)" counter. In a private mount namespace
# where no drive is labelled Q-4800 (as root), so that the wait is certain; elsewhere only where none is.
# Usage: cli_terminal_test.sh <kalvorne-cli>
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/../support/loop_drives.sh"
if [[ $EUID -eq 0 ]] && loop_drives_private "$0" "$@"; then
    loop_drives_hide Q-4800
fi
command -v script >/dev/null || { echo "SKIP: script (util-linux) is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work APPDATA= LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
status=0
"$program" status >/dev/null 2>&1 || status=$?
if [[ $status -ne 4 ]]; then
    echo "SKIP: a Q-4800 drive is mounted here"
    exit 77
fi
printf '[RECORD]\nFormat=CSV\n' >"$work/config.txt"
# The terminal's size is set inside it; SIGINT ends the wait as Ctrl+C would.
script -qec "stty cols 80 rows 24; timeout -s INT 3 '$program' write --file '$work/config.txt' --count 2" \
    "$work/typescript" >/dev/null </dev/null || true

python3 - "$work/typescript" <<'EOF'
import re, sys
raw = open(sys.argv[1], "rb").read().decode("utf-8", "replace")
# Each state is written after "\r" and an erase to the end of the row.
rows = [r for r in re.split(r"\r\x1b\[K", raw) if r.strip()]
waiting = [r.rstrip("\r\n") for r in rows if r.startswith("Waiting for Q-4800")]
if not waiting:
    sys.exit(f"FAIL: no live line in {raw!r}")
line = waiting[0]
if "\n" in line or len(line) > 79:
    sys.exit(f"FAIL: the live line takes {len(line)} columns of 80: {line!r}")
if not line.endswith("\u2026 (drive 1 of 2)"):
    sys.exit(f"FAIL: the counter is lost: {line!r}")
print(f"PASS: {line!r} ({len(line)} columns)")
EOF
