#!/usr/bin/env bash
# Starts the real program on its own Xvfb server and checks its window from outside the process: title,
# inner size 960x680, centred on the screen, minimum size 840x560; then closes it the way a window
# manager's close button does and expects exit status 0. Also checks the fatal start-up message.
# Usage: smoke_test.sh <kalvorne-config> <x11-close-window.py> <x11-wait-window.py>
set -euo pipefail

app=$1
close_tool=$2
wait_tool=$3
product="Kalvorne Q-4800 Config Toolkit"
# The window's title names the profile the form holds: the built-in one at start.
title="Default — $product"
screen_w=1600
screen_h=1000

for tool in Xvfb xdotool xwininfo xprop python3 setpriv; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
# The program runs in a process group of its own, which goes with the test whatever ends it: the traps for
# a failure or a signal, and the kernel (the parent-death signal) when the test itself is killed outright,
# as a test runner's time limit does.
cleanup() {
    [[ -n $app_pid ]] && kill -KILL -- "-$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() { echo "FAIL: $*"; [[ -s $work/stderr ]] && { echo "--- program stderr"; cat "$work/stderr"; }; exit 1; }

# The profile store must not touch the real home folder.
export HOME=$work/home
unset APPDATA USERPROFILE XDG_CONFIG_HOME XDG_DATA_HOME || true
mkdir -p "$HOME"

# A fatal start-up failure (no display) names itself on stderr and exits non-zero.
set +e
DISPLAY=:65000 QT_QPA_PLATFORM=xcb timeout 60 "$app" 2>"$work/fatal" >/dev/null
fatal_status=$?
set -e
[[ $fatal_status -ne 0 ]] || fail "start without a display exited with 0"
grep -q "^error while running $product: ." "$work/fatal" || fail "fatal message missing: $(cat "$work/fatal")"

# A private X server; -displayfd picks a free display number and reports it once the server is ready.
setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb
# No session bus: without this, libdbus "autolaunches" one for the accessibility bridge by forking inside the
# program, whose other threads may hold a lock at that moment (the sanitizers' allocator's, for one); the
# forked child then waits for it for ever, the window never comes, and the child outlives the test.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus

set -m # its own process group
setpriv --pdeathsig KILL -- "$app" 2>"$work/stderr" &
app_pid=$!
set +m

# Waits on the X server's events for the window, and on the program's end.
set +e
window=$(python3 "$wait_tool" "$title" "$app_pid")
wait_status=$?
set -e
[[ $wait_status -ne 2 ]] || fail "program ended before its window appeared"
[[ $wait_status -eq 0 && -n $window ]] || fail "waiting for a window titled '$title' failed ($wait_status)"

info=$(xwininfo -id "$window")
value() { sed -n "s/^ *$1: *\(-\?[0-9]*\).*/\1/p" <<<"$info" | head -n1; }
width=$(value "Width")
height=$(value "Height")
x=$(value "Absolute upper-left X")
y=$(value "Absolute upper-left Y")
[[ $(xdotool getwindowname "$window") == "$title" ]] || fail "title is '$(xdotool getwindowname "$window")'"
[[ $width == 960 && $height == 680 ]] || fail "size ${width}x${height}, expected 960x680"
expected_x=$(((screen_w - 960) / 2))
expected_y=$(((screen_h - 680) / 2))
[[ $x == "$expected_x" && $y == "$expected_y" ]] || fail "position $x,$y, expected $expected_x,$expected_y (centred)"
xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: 840 by 560" ||
    fail "minimum size hint: $(xprop -id "$window" WM_NORMAL_HINTS)"

python3 "$close_tool" "$window"
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "program still running after the window was closed"; fi
set +e
wait "$app_pid"
status=$?
set -e
app_pid=""
[[ $status -eq 0 ]] || fail "exit status $status after closing"
[[ ! -s $work/stderr ]] || fail "the program wrote to stderr"
echo "PASS: title, 960x680 at $x,$y, minimum 840x560, exit status 0 after close"
