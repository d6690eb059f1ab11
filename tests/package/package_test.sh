#!/usr/bin/env bash
# Tests the .deb the way a user meets it: installs it with apt-get, starts the program its desktop entry
# names under a private Xvfb server and sees its window, then purges the package and checks that nothing
# of it is left. The machine is left as it was, on failure too: the trap purges the package and whatever
# apt-get brought in with it. Needs root (CI runs as root); skips otherwise.
# Usage: package_test.sh <package.deb> <x11-close-window.py>
set -euo pipefail

deb=$(realpath "$1")
close_tool=$2

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: the package test installs and purges a .deb with apt-get and needs root (CI runs as root)"
    exit 0
fi
for tool in apt-get dpkg dpkg-query dpkg-deb Xvfb xdotool xprop python3; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (tools/install-deps.sh installs it)"; exit 1; }
done
[[ -f $deb ]] || { echo "FAIL: no package at $deb"; exit 1; }

package=$(dpkg-deb -f "$deb" Package)
status() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || echo not-installed; }
installed_packages() { dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | sed -n 's/^installed //p' | sort; }
if [[ $(status "$package") != not-installed ]]; then
    echo "SKIP: $package is already on this machine ($(status "$package")); the test would remove it"
    exit 0
fi
# The programs a desktop session finds, whatever this shell's PATH holds.
session_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
pulled_in=()
apt=(apt-get -y -q -o DPkg::Lock::Timeout=300)
export DEBIAN_FRONTEND=noninteractive

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    local leftovers=()
    [[ $(status "$package") != not-installed ]] && leftovers+=("$package")
    for p in "${pulled_in[@]}"; do
        [[ $(status "$p") != not-installed ]] && leftovers+=("$p")
    done
    if [[ ${#leftovers[@]} -gt 0 ]]; then
        echo "cleanup: purging ${leftovers[*]}"
        "${apt[@]}" purge "${leftovers[@]}" >/dev/null 2>&1 || echo "cleanup: apt-get purge failed"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [[ -s $work/program.err ]] && { echo "--- program stderr"; cat "$work/program.err"; }
    exit 1
}

# The package's own record: the fields a user and apt see, and dependencies computed from the binary.
for field in Section Maintainer Description; do
    [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "the package has no $field"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "Depends lacks the binary's libraries: '$depends'"

installed_packages >"$work/before"
"${apt[@]}" install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install $deb"; }
installed_packages >"$work/after-install"
mapfile -t pulled_in < <(comm -13 "$work/before" "$work/after-install" | grep -vx "$package" || true)
[[ $(status "$package") == installed ]] || fail "$package is '$(status "$package")' after apt-get install"
dpkg -L "$package" | sort >"$work/files"

# The menu's view: the entry, the program it starts and the icon it names, all from the package.
entries=$(grep -c '^/usr/share/applications/.*\.desktop$' "$work/files" || true)
[[ $entries -eq 1 ]] || fail "the package installs $entries desktop entries, expected 1"
desktop=$(grep '^/usr/share/applications/.*\.desktop$' "$work/files")
entry() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
command_name=$(entry Exec | cut -d' ' -f1)
program=$(PATH=$session_path command -v "$command_name" || true)
[[ -n $program ]] || fail "Exec=$command_name is not found on $session_path"
grep -qxF "$program" "$work/files" || fail "Exec=$command_name resolves to $program, which is not the package's"
icon=$(entry Icon)
icon_file=/usr/share/icons/hicolor/48x48/apps/$icon.png
grep -qxF "$icon_file" "$work/files" || fail "Icon=$icon: no $icon_file (the theme's required size) in the package"
wm_class=$(entry StartupWMClass)

# The translations come with it: the installed kalvorne-cli answers a German locale in German.
cli=$(dirname "$program")/kalvorne-cli
grep -qxF "$cli" "$work/files" || fail "no kalvorne-cli beside $program"
help=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$cli" --help) || fail "kalvorne-cli --help failed"
[[ $help == "Aufruf: kalvorne-cli BEFEHL"* ]] || fail "kalvorne-cli --help is not German under LANG=de_DE.UTF-8: ${help%%$'\n'*}"

# Start it as the menu would, in a fresh session environment on a private X server.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
display=":$(tr -d '[:space:]' <"$work/display")"
mkdir -p "$work/home"
env -i HOME="$work/home" PATH="$session_path" DISPLAY="$display" "$program" 2>"$work/program.err" &
app_pid=$!

export DISPLAY=$display
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1 || true)
    [[ -n $window ]] && break
    kill -0 "$app_pid" 2>/dev/null || fail "$program ended before its window appeared"
    sleep 0.1
done
[[ -n $window ]] || fail "$program showed no window"
title=$(xdotool getwindowname "$window")
# Desktop shells on X11 group the window under its menu entry by StartupWMClass.
window_class=$(xprop -id "$window" WM_CLASS)
[[ $window_class == *"\"$wm_class\""* ]] || fail "StartupWMClass=$wm_class does not match the window's $window_class"
window_icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $window_icon == *"Icon ("* ]] || fail "the window has no icon: $window_icon"

python3 "$close_tool" "$window"
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after its window was closed"
set +e
wait "$app_pid"
exit_status=$?
set -e
app_pid=""
[[ $exit_status -eq 0 ]] || fail "exit status $exit_status after closing"

# Removed, nothing of it is left: no record, none of its files, nothing on the PATH, no package it brought.
"${apt[@]}" purge "$package" "${pulled_in[@]}" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
[[ $(status "$package") == not-installed ]] || fail "$package is '$(status "$package")' after apt-get purge"
left=()
checked=0
while read -r path; do
    [[ -d $path ]] && continue
    checked=$((checked + 1))
    [[ -e $path || -L $path ]] && left+=("$path")
done <"$work/files"
[[ ${#left[@]} -eq 0 ]] || fail "left after purge: ${left[*]}"
[[ -z $(PATH=$session_path command -v "$command_name" || true) ]] || fail "$command_name is still on the PATH"
compgen -G "/var/lib/dpkg/info/$package.*" >/dev/null && fail "dpkg still keeps files of $package"
# The menu and icon caches that the package's triggers rebuilt no longer name it.
for cache in /usr/share/applications/mimeinfo.cache /usr/share/icons/hicolor/icon-theme.cache; do
    [[ -f $cache ]] && grep -qF "$icon" "$cache" && fail "$cache still names $icon"
done
installed_packages >"$work/after-purge"
diff "$work/before" "$work/after-purge" >"$work/diff" || fail "installed packages differ: $(cat "$work/diff")"

echo "PASS: installed $(basename "$deb") (+${#pulled_in[@]} dependencies), $program showed '$title' with its icon" \
    "and WM_CLASS $wm_class, exited 0 on close; purged, its $checked files gone"
