#!/usr/bin/env bash
# Starts the program. Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) it runs under
# xvfb-run, so that `make run` also works on a headless machine, and says so.
set -euo pipefail

app=${1:-build/release/app/kalvorne-config}
[[ -x $app ]] || { echo "run-app: no program at $app (build it first)" >&2; exit 1; }

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "run-app: no display (DISPLAY and WAYLAND_DISPLAY are unset); running under xvfb-run -a." >&2
    echo "run-app: the window is invisible there; stop the program with Ctrl+C." >&2
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$app"
fi
exec "$app"
