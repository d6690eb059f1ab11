#!/usr/bin/env bash
# Saves PNGs of the real main window in its key states into build/screenshots and prints that folder.
# Usage: tools/screenshots.sh [build-dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
tool=$build/tools/screenshots/kc_screenshots
[[ -x $tool ]] || { echo "screenshots: no $tool (build it first)" >&2; exit 1; }
out=build/screenshots
rm -rf "$out"
# Offscreen rendering needs no display and gives the same pixels on every machine with the same fonts.
QT_QPA_PLATFORM=offscreen "$tool" "$out"
# The window on a 1920 x 1080 screen at 200 %.
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$tool" "$out" --scale-200 >/dev/null
# A 1366 x 768 laptop screen at 150 %.
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.5 "$tool" "$out" --scale-150 >/dev/null
# With a 14 pt desktop font.
QT_QPA_PLATFORM=offscreen "$tool" "$out" --font-14pt >/dev/null
# The window in German and in French: main window, success dialog, fleet mode.
for language in de fr; do
    QT_QPA_PLATFORM=offscreen "$tool" "$out" --language "$language"
    # And on the 1366 x 768 laptop screen at 150 %.
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.5 "$tool" "$out" --language "$language" --scale-150
done
