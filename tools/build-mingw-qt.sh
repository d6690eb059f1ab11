#!/usr/bin/env bash
# Builds the Qt and ICU that the window's MinGW build links against, from Debian's source packages of the
# host's own Qt and ICU, and installs them into a cache outside any build tree and clone:
#   ${XDG_CACHE_HOME:-~/.cache}/kalvorne-config/mingw-qt-<qt>-icu-<icu>-<key>/{qt,icu}
# The key hashes the package versions, Qt's features, the files in tools/mingw-qt/ and the toolchain, so a
# second run with the same inputs costs nothing. The last line printed is the cache folder.
#
# Qt: Core, Gui, Widgets, Test, the windows platform plugin, the vista style and gif/ico, with Debian's host
# tools (QT_HOST_PATH=/usr); ICU: its common library only. Built with `nice` on all cores.
#
# Exit status: 0 built or found in the cache; 2 not to be had on this machine (no source package reachable,
# no cross compiler), with the reason on stderr; 1 a build failed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
files="$here/mingw-qt"
toolchain="$repo/cmake/toolchain-mingw64-window.cmake"
jobs=${KC_MINGW_QT_JOBS:-$(nproc)}

say() { echo "[mingw-qt] $*" >&2; }
unavailable() {
    say "skipped: $*"
    exit 2
}

for tool in x86_64-w64-mingw32-g++-posix cmake ninja dpkg-source apt-get; do
    command -v "$tool" >/dev/null || unavailable "$tool is not installed (tools/install-deps.sh installs it)"
done
[ -x /usr/lib/qt6/libexec/moc ] || unavailable "Debian's Qt host tools are missing (qt6-base-dev-tools)"

field() { dpkg-query -W -f="\${source:$1}" "$2" 2>/dev/null; }
qt_source=$(field Package qt6-base-dev) && qt_version=$(field Version qt6-base-dev) ||
    unavailable "qt6-base-dev is not installed"
icu_source=$(field Package libicu-dev) && icu_version=$(field Version libicu-dev) ||
    unavailable "libicu-dev is not installed"
qt_upstream=${qt_version%%+*}
qt_upstream=${qt_upstream%%-*}
icu_upstream=${icu_version%%-*}

# Qt's features: the minimal build for the window. Off what the program does not use, and tablet events and
# Direct2D, whose third-party code Debian's "+dfsg" source does not ship; Qt's own copies of the libraries
# that MinGW has not.
qt_features=(
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_icu=OFF -DFEATURE_freetype=OFF -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_gif=ON -DFEATURE_ico=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON
)

# The cache's key: what decides the result (versions, patches, ICU's build, the toolchain, Qt's features).
key=$({
    echo "$qt_source $qt_version $icu_source $icu_version ${qt_features[*]}"
    x86_64-w64-mingw32-g++-posix -dumpfullversion
    sha256sum "$toolchain" | cut -d' ' -f1
    find "$files" -type f | LC_ALL=C sort | xargs sha256sum | sed "s|$files/||"
} | sha256sum | cut -c1-12)

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/kalvorne-config"
prefix="$cache_root/mingw-qt-$qt_upstream-icu-$icu_upstream-$key"
if [ -d "$prefix" ]; then
    say "cached: $prefix"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
exec 9>"$cache_root/.lock-$key"
if ! flock -n 9; then
    say "another build of the same Qt runs; waiting for it"
    flock 9
fi
if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
fi

# Sources and build trees stay between interrupted runs (ninja resumes, also after a change of this
# script); the install goes to a folder that is renamed only once everything is in it, so a half-built
# cache never looks complete.
work="$cache_root/work-$qt_upstream-icu-$icu_upstream"
staging="$prefix.partial"
rm -rf "$staging"
# What interrupted builds of other keys left, unless such a build still runs.
for stale in "$cache_root"/mingw-qt-*.partial; do
    [ -d "$stale" ] && [ "$stale" != "$staging" ] || continue
    stale_key=${stale%.partial}
    stale_key=${stale_key##*-}
    (flock -n 8 && rm -rf "$stale") 8>"$cache_root/.lock-$stale_key" || true
done
mkdir -p "$work" "$staging"

# --- Sources: `apt-get source`, with a deb-src entry made for this run from the machine's own entries when
# it has none. The temporary configuration lives in the work folder; the system's apt setup is untouched.
apt_options=()
apt_tmp=
cleanup() { [ -n "$apt_tmp" ] && rm -rf "$apt_tmp"; }
trap cleanup EXIT

has_deb_src() {
    grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
        grep -qsiE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources
}

make_temporary_sources() {
    apt_tmp=$(mktemp -d "$work/apt.XXXXXX")
    mkdir -p "$apt_tmp/parts" "$apt_tmp/lists/partial" "$apt_tmp/cache/archives/partial"
    local f found=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Only stanzas of binary packages become source stanzas; everything else in them is kept.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             tolower($0) ~ /(^|\n)types:[^\n]*deb([ \t\n]|$)/ {
                 sub(/(^|\n)[Tt]ypes:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
            "$f" >"$apt_tmp/parts/$(basename "$f")"
        [ -s "$apt_tmp/parts/$(basename "$f")" ] && found=1
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$apt_tmp/sources.list"
        [ -s "$apt_tmp/sources.list" ] && found=1
    done
    [ "$found" -eq 1 ] || return 1
    touch "$apt_tmp/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$apt_tmp/sources.list" -o "Dir::Etc::SourceParts=$apt_tmp/parts"
        -o "Dir::State::Lists=$apt_tmp/lists" -o "Dir::Cache=$apt_tmp/cache")
    say "fetching the source package lists for a temporary deb-src entry"
    apt-get "${apt_options[@]}" update -qq >"$work/apt-update.log" 2>&1
}

fetch() { # fetch PACKAGE VERSION: sets `fetched` to the extracted folder
    local package=$1 version=$2 dir="$work/src-$1"
    fetched=$(find "$dir" -maxdepth 1 -mindepth 1 -type d -name "$package-*" 2>/dev/null | head -1 || true)
    if [ -n "$fetched" ] && [ -f "$dir/.extracted" ]; then
        return
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ ${#apt_options[@]} -eq 0 ] && ! has_deb_src; then
        make_temporary_sources || unavailable "no apt source entry to derive a deb-src entry from"
    fi
    say "fetching Debian's source of $package $version"
    if ! (cd "$dir" && apt-get "${apt_options[@]}" source -qq --only-source "$package=$version") \
        >"$dir/fetch.log" 2>&1; then
        cat "$dir/fetch.log" >&2
        unavailable "Debian's source package $package $version could not be fetched"
    fi
    touch "$dir/.extracted"
    fetched=$(find "$dir" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -1)
}

fetch "$qt_source" "$qt_version"
qt_src=$fetched
fetch "$icu_source" "$icu_version"
icu_src=$fetched

# --- The project's patches, applied once to the extracted sources (each says in its first line why); a
# source that had a patch applied which is no longer wanted is extracted anew.
patch_stamp() { echo "$qt_src/.kc-applied-$(basename "$1")-$(sha256sum <"$1" | cut -c1-12)"; }
for stamp in "$qt_src"/.kc-applied-*; do
    [ -f "$stamp" ] || continue
    wanted=0
    for patch in "$files"/patches/qtbase-*.patch; do
        [ "$(patch_stamp "$patch")" = "$stamp" ] && wanted=1
    done
    if [ "$wanted" -eq 0 ]; then
        say "the patches changed: extracting Qt's source again"
        rm -rf "$work/src-$qt_source"
        fetch "$qt_source" "$qt_version"
        qt_src=$fetched
        break
    fi
done
for patch in "$files"/patches/qtbase-*.patch; do
    [ -f "$patch" ] || continue
    stamp=$(patch_stamp "$patch")
    [ -f "$stamp" ] && continue
    if ! patch -d "$qt_src" -p1 -R --dry-run --quiet <"$patch" >/dev/null 2>&1; then
        say "applying $(basename "$patch")"
        patch -d "$qt_src" -p1 --forward --quiet <"$patch"
    fi
    touch "$stamp"
done

fail_with_log() { # fail_with_log LOG: the end of a failed step's log, then exit 1
    grep -E -A20 '^FAILED' "$1" | head -60 >&2 || true
    tail -n 30 "$1" >&2
    exit 1
}

# Both are configured with a fixed install prefix and installed with --prefix into the staging folder: Qt
# and its CMake files are relocatable, and a build tree kept from an interrupted run stays valid whatever
# the cache's key. ICU (a few minutes) builds on one core beside Qt.
started=$(date +%s)
build_icu() {
    nice -n 2 cmake -S "$files/icu-uc" -B "$work/build-icu" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DICU_SOURCE="$icu_src/source" \
        -DCMAKE_INSTALL_PREFIX=/kalvorne-config-mingw-icu >"$work/icu-build.log" 2>&1 &&
        nice -n 2 cmake --build "$work/build-icu" -j 1 >>"$work/icu-build.log" 2>&1 &&
        cmake --install "$work/build-icu" --prefix "$staging/icu" >>"$work/icu-build.log" 2>&1 &&
        say "ICU built in $(($(date +%s) - started)) s"
}
say "building ICU $icu_upstream (common) for MinGW (log: $work/icu-build.log)"
build_icu &
icu_job=$!

say "building Qt $qt_upstream for MinGW (log: $work/qt-build.log)"
nice -n 2 cmake -S "$qt_src" -B "$work/build-qt" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX=/kalvorne-config-mingw-qt \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON \
    "${qt_features[@]}" >"$work/qt-configure.log" 2>&1 || fail_with_log "$work/qt-configure.log"
# Ninja's progress ([n/N]) every few hundred steps, so a long first build shows where it is.
set +e
nice -n 2 cmake --build "$work/build-qt" -j "$jobs" 2>&1 | tee "$work/qt-build.log" |
    while IFS= read -r line; do
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            step=${BASH_REMATCH[1]} steps=${BASH_REMATCH[2]}
            if ((step % 200 == 0 || step == steps)); then
                say "Qt $step/$steps after $(($(date +%s) - started)) s"
            fi
        fi
    done
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || fail_with_log "$work/qt-build.log"
cmake --install "$work/build-qt" --prefix "$staging/qt" >"$work/qt-install.log" 2>&1 ||
    fail_with_log "$work/qt-install.log"
say "Qt built in $(($(date +%s) - started)) s"
wait "$icu_job" || fail_with_log "$work/icu-build.log"

# The compiler's runtime DLLs, which both Qt and the program need beside them.
mkdir -p "$staging/runtime"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found=$(find /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib -name "$dll" | head -1)
    [ -n "$found" ] || {
        say "$dll not found"
        exit 1
    }
    cp "$found" "$staging/runtime/"
done

printf 'qt %s\nicu %s\nbuilt %s in %s s\n' "$qt_version" "$icu_version" "$(date -u +%FT%TZ)" \
    "$(($(date +%s) - started))" >"$staging/BUILD-INFO"
mv "$staging" "$prefix"
rm -rf "$work"
say "installed into $prefix"
echo "$prefix"
