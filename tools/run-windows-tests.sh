#!/usr/bin/env bash
# Runs the Windows test executables of a MinGW cross build under Wine:
#   tools/run-windows-tests.sh build/windows
# Uses a private Wine prefix under the build folder and no display. Drives E: to J: are mapped to
# temporary folders whose .windows-label files give them the labels the tests expect, in order; K: and
# L: are labelled Q-4800 too, but are a network drive and a disc drive, which the drive scan passes over.
set -uo pipefail

build_dir=$(realpath "${1:?usage: $0 <windows build folder>}")
tests=$(find "$build_dir/tests" -name '*_tests.exe' -type f | sort)
if [ -z "$tests" ]; then
    echo "no Windows test executables under $build_dir/tests" >&2
    exit 1
fi

export WINEPREFIX="$build_dir/wine-prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export DISPLAY=
# No Mono or Gecko installers: nothing here needs them, and they would ask for a window.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing Wine prefix $WINEPREFIX"
    wine wineboot --init >/dev/null 2>&1
    wineserver -w
fi

drives=$(mktemp -d "$build_dir/wine-drives.XXXXXX")
cleanup() {
    for letter in e f g h i j k l; do
        rm -f "$WINEPREFIX/dosdevices/$letter:"
    done
    rm -rf "$drives"
    wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT

labels=(" q-4800 " "Q_4800" "Q–4800" "Q-48000" "Q-4800" "q-4800")
letters=(e f g h i j)
for i in "${!letters[@]}"; do
    letter=${letters[$i]}
    mkdir -p "$drives/$letter"
    printf '%s' "${labels[$i]}" >"$drives/$letter/.windows-label"
    ln -sfn "$drives/$letter" "$WINEPREFIX/dosdevices/$letter:"
done
export KC_TEST_DRIVES="E:F:G:H:I:J:"
# Wine takes a drive's type from its registry, read when its mount manager starts.
for passed_over in k:network l:cdrom; do
    letter=${passed_over%%:*}
    mkdir -p "$drives/$letter"
    printf 'Q-4800' >"$drives/$letter/.windows-label"
    ln -sfn "$drives/$letter" "$WINEPREFIX/dosdevices/$letter:"
    wine reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /t REG_SZ /d "${passed_over#*:}" /f >/dev/null 2>&1
done
wineserver -k >/dev/null 2>&1 || true
export KC_TEST_PASSED_OVER_DRIVES="K:L:"

. "$(dirname "${BASH_SOURCE[0]}")/wine-test-totals.sh"
for exe in $tests; do
    name=$(basename "$exe" .exe)
    echo "=== $name"
    log="$drives/$name.log"
    # A test that hangs fails after 5 minutes instead of holding the run, as under ctest.
    (cd "$(dirname "$exe")" && timeout -k 10 300 wine "$exe" --gtest_color=no) >"$log" 2>&1
    status=$?
    sed -i 's/\r$//' "$log"
    count "$name" "$log" "$status" || grep -vE '^\[ +(RUN|OK) +\]' "$log" | grep -B2 -A12 'Failure$' || true
done

report_totals "Windows tests" || exit 1
