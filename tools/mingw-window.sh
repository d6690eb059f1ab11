#!/usr/bin/env bash
# The window for Windows, cross-built with MinGW against the Qt and ICU of tools/build-mingw-qt.sh:
#   tools/mingw-window.sh test         builds Qt once (cached), the window, kalvorne-cli and the window's
#                                      tests; runs them under Wine with Xvfb; packs the zip and the
#                                      installer, starts the program from a copy of the zip in a fresh Wine
#                                      prefix, and installs, runs and uninstalls it in another. Skips
#                                      (status 0) with the reason when Qt for MinGW cannot be had here.
#   tools/mingw-window.sh package      the zip, the installer and its winget manifests; prints the zip's
#                                      path, then the installer's last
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

# The zip may grow to this: stripped it is 12 MiB (21 MiB before, with the DLLs' debug information).
zip_limit_kib=$((13 * 1024))

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
homepage=$(cache_value KC_HOMEPAGE_URL)
# Where the release's files are published; the winget manifest points there.
download=${KC_WINDOWS_DOWNLOAD_URL:-$homepage/download/$version}

# make_installer FOLDER VERSION SETUP: the per-user installer (packaging/windows/installer.nsi) of what
# FOLDER holds; its uninstaller removes exactly those files.
make_installer() {
    local folder=$1 files=$3.files.nsh
    {
        (cd "$folder" && find . -type f -printf '%P\n' | sort) | sed 's|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
        (cd "$folder" && find . -mindepth 1 -type d -printf '%P\n' | sort -r) | sed 's|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
    } >"$files"
    makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$2" "-DSOURCE=$folder" "-DFILES=$files" \
        "-DSIZE_KB=$(du -sk "$folder" | cut -f1)" "-DICON=$PWD/ui/resources/icon.ico" "-DHOMEPAGE=$homepage" \
        "-DOUTFILE=$3" packaging/windows/installer.nsi >&2
    rm -f "$files"
}

# The winget manifests of packaging/winget/ for SETUP, with its address and SHA-256, into package/winget.
make_winget_manifests() {
    local setup=$1 sha out=$build/package/winget template
    sha=$(sha256sum "$setup" | cut -d' ' -f1 | tr a-f A-F)
    rm -rf "$out"
    mkdir -p "$out"
    for template in packaging/winget/*.yaml.in; do
        sed -e "s|@VERSION@|$version|g" -e "s|@INSTALLER_SHA256@|$sha|g" \
            -e "s|@INSTALLER_URL@|$download/$(basename "$setup")|g" -e "s|@HOMEPAGE@|$homepage|g" \
            "$template" >"$out/$(basename "$template" .in)"
    done
}

package() { # the zip's path, then the installer's, on stdout
    cmake --build "$build" -j "$jobs" --target kalvorne-config kalvorne-cli >&2
    (cd "$build" && cpack -G ZIP -B package >cpack.log 2>&1) || {
        cat "$build/cpack.log" >&2
        return 1
    }
    local zip name setup
    zip=$(realpath "$(ls -t "$build"/package/*.zip | head -n1)")
    name=$(basename "$zip" .zip)
    setup=$(dirname "$zip")/$name-setup.exe
    make_installer "$(realpath "$build/package/_CPack_Packages/win64/ZIP/$name")" "$version" "$setup"
    make_winget_manifests "$setup"
    echo "$zip"
    echo "$setup"
}

case $action in
test)
    cmake --build "$build" -j "$jobs" --target kalvorne-config kalvorne-cli "${tests[@]}"
    status=0
    tools/run-windows-window-tests.sh "$build" || status=1
    made=$(package)
    zip=$(head -n1 <<<"$made")
    setup=$(tail -n1 <<<"$made")
    zip_kib=$(du -k "$zip" | cut -f1)
    echo "Package: $zip ($zip_kib KiB), installer: $setup ($(du -k "$setup" | cut -f1) KiB)"
    if [ "$zip_kib" -gt "$zip_limit_kib" ]; then
        echo "FAIL: the zip is $zip_kib KiB, more than the $zip_limit_kib KiB it may be"
        status=1
    fi
    tools/run-windows-window-tests.sh --unpacked "$zip" || status=1
    # An older version to install over: another version number, and a file the current one has not.
    older=$build/package/older
    rm -rf "$older"
    mkdir -p "$older"
    cp "$build/package/_CPack_Packages/win64/ZIP/$(basename "$zip" .zip)/README.txt" "$older/"
    echo "left by an older version" >"$older/retired.txt"
    make_installer "$(realpath "$older")" 0.0.1 "$(realpath "$older")-setup.exe"
    tools/run-windows-window-tests.sh --installer "$zip" "$setup" "$older-setup.exe" || status=1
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
