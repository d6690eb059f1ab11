#!/usr/bin/env bash
# Runs a test or bench program inside a private mount namespace, so that the drives it loop-mounts are
# never seen in the machine's shared mount table:
#   tests/support/in_private_mounts.sh <program> [arguments]
# Without root the program runs as it is: it cannot mount anything then, and skips what needs to. As
# root, where no such namespace can be made, it does not run and counts as skipped.
set -euo pipefail
source "$(dirname "$0")/loop_drives.sh"
if [[ $EUID -ne 0 ]]; then
    exec "$@"
fi
if ! loop_drives_private "$0" "$@"; then
    echo "[  SKIPPED ] $1: $loop_drives_why"
    exit 0
fi
exec "$@"
