#!/usr/bin/env bash
# The window for Windows, cross-built with MinGW against the Qt and ICU of tools/build-mingw-qt.sh:
#   tools/mingw-window.sh test         builds Qt once (cached), the window, kalvorne-cli and the window's
#                                      tests; runs them under Wine with Xvfb; packs the zip and starts the
#                                      program from a copy of it in a fresh Wine prefix. Skips (status 0)
#                                      with the reason when Qt for MinGW cannot be had on this machine.
#   tools/mingw-window.sh package      the zip; its path is the last line printed
#   tools/mingw-window.sh screenshots  PNGs of the window under Wine into build/screenshots-windows
set -euo pipefail
cd "$(dirname "$0")/.."
action=${1:?usage: $0 test|package|screenshots}
build=build/mingw-window
jobs=${NINJA_JOBS:-$(nproc)}
# The tests run here: the model against the ICU built for MinGW, the window's controller, form,
# profile, main window (with its device bar) and mount watcher tests, and both programs' resources. The rest of the window's tests runs
# on Linux; what of the backend and devices is Windows' own runs in the `windows` stage.
tests=(kc_model_tests kc_ui_main_controller_test kc_ui_config_form_test kc_ui_field_change_test
    kc_ui_speed_mask_test kc_ui_profile_workflows_test kc_ui_profile_end_to_end_test kc_ui_main_window_test
    kc_ui_mount_watcher_windows_test kc_windows_resources_tests)

set +e
prefix=$(tools/build-mingw-qt.sh)
status=$?
set -e
if [ "$status" -eq 2 ]; then
    if [ "$action" = test ]; then
        echo "Windows window: skipped, Qt for MinGW cannot be had on this machine (reason above)"
        exit 0
    fi
    exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
prefix=$(tail -n1 <<<"$prefix")

mkdir -p build
KC_MINGW_QT_PREFIX=$prefix cmake --preset mingw-window >"$build.configure.log" 2>&1 ||
    {
        cat "$build.configure.log" >&2
        exit 1
    }
rm -f "$build.configure.log"

package() { # the zip's path on stdout
    cmake --build "$build" -j "$jobs" --target kalvorne-config kalvorne-cli >&2
    (cd "$build" && cpack -G ZIP -B package >cpack.log 2>&1) || {
        cat "$build/cpack.log" >&2
        return 1
    }
    realpath "$(ls -t "$build"/package/*.zip | head -n1)"
}

case $action in
test)
    cmake --build "$build" -j "$jobs" --target kalvorne-config kalvorne-cli "${tests[@]}"
    status=0
    tools/run-windows-window-tests.sh "$build" || status=1
    zip=$(package)
    echo "Package: $zip ($(du -k "$zip" | cut -f1) KiB)"
    tools/run-windows-window-tests.sh --unpacked "$zip" || status=1
    exit "$status"
    ;;
package)
    package
    ;;
screenshots)
    cmake --build "$build" -j "$jobs" --target kc_screenshots
    tools/run-windows-window-tests.sh --screenshots "$build" build/screenshots-windows
    realpath build/screenshots-windows
    ;;
*)
    echo "unknown action $action" >&2
    exit 2
    ;;
esac
