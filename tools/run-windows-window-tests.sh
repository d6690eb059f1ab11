#!/usr/bin/env bash
# Runs the window's MinGW build under Wine, on an Xvfb display of its own:
#   tools/run-windows-window-tests.sh BUILD            every test executable of the build (the model's
#       GoogleTest tests, the window's Qt tests) with Qt's windows platform, then the real program: it must
#       open its window with the product's title, paint it, and exit with 0 when the window is closed. The
#       Qt and ICU DLLs come from the cache the build was configured with.
#   tools/run-windows-window-tests.sh --unpacked ZIP   the same start of the program, from a copy of the
#       unpacked zip in a fresh Wine prefix, with nothing but what the zip holds.
#   tools/run-windows-window-tests.sh --installer ZIP SETUP OLDER-SETUP   the per-user installer in a fresh
#       Wine prefix: SETUP installs silently over OLDER-SETUP (an older version, with a file SETUP does not
#       have) in place: the zip's files, the Start-menu shortcut, the Apps & features entry, kalvorne-cli on
#       the user's PATH; the installed program shows its window; the installed kalvorne-cli with names and
#       paths in German, French, Polish and Russian, on a console and in --json; a second install; the
#       silent uninstall removes everything but the profiles and the journal.
#   tools/run-windows-window-tests.sh --screenshots BUILD FOLDER   PNGs of the window's key states (drawn by
#       kc_screenshots) and of the real program's Load dialog, as Wine shows them.
set -uo pipefail

if [ -z "${KC_WINDOW_TESTS_DISPLAY:-}" ]; then
    # The whole run on one X server: Wine keeps its own state per display.
    export KC_WINDOW_TESTS_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$0" "$@"
fi

usage="usage: $0 BUILD | --unpacked ZIP | --installer ZIP SETUP OLDER-SETUP | --screenshots BUILD FOLDER"
mode=tests
case ${1:-} in
--unpacked | --installer | --screenshots)
    mode=${1#--}
    shift
    ;;
esac
[ $# -ge 1 ] || {
    echo "$usage" >&2
    exit 2
}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them, and they would ask for a window.
export WINEDLLOVERRIDES="mscoree,mshtml="
windows_path() { echo "Z:${1//\//\\}"; }

logs=$(mktemp -d)
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$logs"
}
trap cleanup EXIT

# use_build BUILD: the build's Wine prefix, with the cached Qt, ICU and runtime DLLs on Wine's path.
use_build() {
    build_dir=$(realpath "$1")
    local prefix
    prefix=$(sed -n 's/^KC_MINGW_QT_PREFIX:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
    [ -d "$prefix/qt" ] || {
        echo "no Qt for MinGW at '$prefix' (configure the mingw-window preset first)" >&2
        exit 1
    }
    export WINEPREFIX="$build_dir/wine-prefix"
    export WINEPATH="$(windows_path "$prefix/qt/bin");$(windows_path "$prefix/icu/bin");$(windows_path "$prefix/runtime")"
    export QT_PLUGIN_PATH=$(windows_path "$prefix/qt/plugins")
    export QT_QPA_PLATFORM=windows
    prepare_prefix
}

prepare_prefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Preparing Wine prefix $WINEPREFIX"
        wine wineboot --init >/dev/null 2>&1
        wineserver -w
    fi
    # No window manager runs on the test display: Wine would wait two seconds for one at every window it
    # closes unless it handles its windows itself.
    if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        wineserver -w
    fi
}

. "$here/wine-test-totals.sh"

# The real program: its window appears with the product's title and is painted (a blank window has one
# colour), and closing it like a window manager's close button ends the program with status 0.
# The title names the profile first: "Default — Kalvorne Q-4800 Config Toolkit".
title="Kalvorne Q-4800 Config Toolkit"
app_pid=
window=
wait_for_window() { # wait_for_window NAME-PATTERN SECONDS: the first visible window so named, on stdout
    local found _
    for _ in $(seq 1 $(($2 * 2))); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.5
    done
    return 1
}
open_window() { # open_window EXE: starts the program and waits for its painted window (sets window)
    local app=$1 colours
    [ -f "$app" ] || {
        echo "missing $app"
        return 1
    }
    (cd "$(dirname "$app")" && exec wine "$app") >"$logs/window.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window " — ${title}\$" 60) || {
        echo "no window titled '… — $title' within 60 s"
        kill "$app_pid" 2>/dev/null
        return 1
    }
    for _ in $(seq 1 20); do
        sleep 0.5
        colours=$(python3 "$here/x11-capture.py" "$window" "$logs/window.png")
        [ "${colours:-0}" -gt 8 ] && break
    done
    [ "${colours:-0}" -gt 8 ] || {
        echo "the window was not painted (${colours:-no} colours)"
        kill "$app_pid" 2>/dev/null
        return 1
    }
}

close_window() { # closes the window like a window manager's close button; the program must end with 0
    python3 "$here/x11-close-window.py" "$window"
    local status
    for _ in $(seq 1 60); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.5
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "the program did not end within 30 s of closing its window"
        kill "$app_pid" 2>/dev/null
        return 1
    fi
    wait "$app_pid"
    status=$?
    [ "$status" -eq 0 ] || {
        echo "the program ended with status $status"
        cat "$logs/window.log"
        return 1
    }
    echo "closed; the program ended with 0"
}

start_program() { # start_program EXE: the whole start and close, counted as one test
    echo "=== $(basename "$1") from $(dirname "$1")"
    if open_window "$1" && close_window; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        broken+=("$(basename "$1")")
    fi
}

case $mode in
tests)
    use_build "$1"
    tests=$(find "$build_dir/tests" -name '*_test.exe' -o -name '*_tests.exe' | sort)
    for exe in $tests; do
        name=$(basename "$exe" .exe)
        echo "=== $name"
        log="$logs/$name.log"
        case $name in
        *_tests) # GoogleTest writes to the console Wine hands on
            (cd "$(dirname "$exe")" && timeout 300 wine "$exe") >"$log" 2>&1
            status=$? ;;
        *) # Qt Test's console output is lost under Wine: it writes its report to the log file instead
            (cd "$(dirname "$exe")" && timeout 300 wine "$exe" -o "$(windows_path "$log"),txt") >"$log.wine" 2>&1
            status=$?
            [ -s "$log" ] || cp "$log.wine" "$log" ;;
        esac
        sed -i 's/\r$//' "$log"
        count "$name" "$log" "$status" || true
    done
    start_program "$build_dir/app/kalvorne-config.exe"
    ;;
unpacked)
    # A fresh prefix and nothing on Wine's path: what runs is what the zip holds.
    mkdir -p "$logs/unzipped"
    zip=$(realpath "$1")
    (cd "$logs/unzipped" && cmake -E tar xf "$zip")
    folder=$(dirname "$(find "$logs/unzipped" -name kalvorne-config.exe | head -n1)")
    cp -r "$folder" "$logs/copy"
    export WINEPREFIX="$logs/wine-prefix"
    unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
    prepare_prefix
    start_program "$logs/copy/kalvorne-config.exe"
    ;;
installer)
    [ $# -eq 3 ] || {
        echo "$usage" >&2
        exit 2
    }
    . "$here/windows-installer-tests.sh"
    ;;
screenshots)
    use_build "$1"
    out=$(realpath -m "$2")
    rm -rf "$out"
    mkdir -p "$out"
    # kc_screenshots draws the window into pictures itself (no display needed for those, but Wine's look).
    (cd "$build_dir/tools/screenshots" && wine kc_screenshots.exe "$(windows_path "$out")") >"$logs/shots.log" 2>&1 ||
        {
            cat "$logs/shots.log"
            exit 1
        }
    # The native Load dialog is a window of its own: the screen is captured with it open over the window.
    open_window "$build_dir/app/kalvorne-config.exe" || exit 1
    python3 "$here/x11-capture.py" "$window" "$out/windows-main-window.png" >/dev/null
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --window "$window" ctrl+o
    dialog=$(wait_for_window "^Load configuration file\$" 20) || {
        echo "the Load dialog did not open"
        exit 1
    }
    sleep 2
    python3 "$here/x11-capture.py" root "$out/windows-load-dialog.png" >/dev/null
    xdotool key --window "$dialog" Escape
    sleep 1
    close_window >/dev/null || exit 1
    ls "$out"
    exit 0
    ;;
esac

report_totals "Windows window tests" || exit 1
