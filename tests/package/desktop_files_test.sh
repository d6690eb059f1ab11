#!/usr/bin/env bash
# Installs a build into a scratch tree, as a package would lay it out, and checks the desktop integration
# there: the validators of freedesktop and AppStream, the entry's program and icon at every size the
# project draws, the newest release entry against the project's version, the id the program announces
# and the screenshots the metainfo names; and kalvorne-cli's manual page and bash completion.
# Usage: desktop_files_test.sh <cmake> <build-dir> <source-dir> <project-version> <app-id>
set -euo pipefail

cmake=$1
build=$2
source=$3
version=$4
app_id=$5

for tool in desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (tools/install-deps.sh installs it)"; exit 1; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null
tree=$stage/usr
desktop=$tree/share/applications/$app_id.desktop
metainfo=$tree/share/metainfo/$app_id.metainfo.xml
[[ -f $desktop ]] || { echo "FAIL: no desktop entry at ${desktop#"$stage"}"; exit 1; }
[[ -f $metainfo ]] || { echo "FAIL: no metainfo at ${metainfo#"$stage"}"; exit 1; }

# Its hints count too: one is all it says about an entry that only a catch-all menu section would show.
validation=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $validation ]] ||
    fail "desktop-file-validate: $validation"
# --strict: warnings fail too; --no-net: the screenshot and homepage links are not fetched.
appstreamcli validate --no-net --strict --explain "$metainfo" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net --strict --explain "$stage" || fail "appstreamcli validate-tree"

entry() { sed -n "s/^$1=//p" "$desktop" | head -n1; }

exec_name=$(entry Exec | cut -d' ' -f1)
[[ -x $tree/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program in bin/"
# The command-line program is installed beside the window's and runs from there.
[[ -x $tree/bin/kalvorne-cli ]] || fail "kalvorne-cli is not installed in bin/"
"$tree/bin/kalvorne-cli" --help >/dev/null || fail "the installed kalvorne-cli does not run"
# Its manual page renders without a warning and names this version; bash finds its completion by name.
manual=$tree/share/man/man1/kalvorne-cli.1
if [[ ! -f $manual ]]; then
    fail "no manual page at share/man/man1/kalvorne-cli.1"
else
    manual_warnings=$(groff -man -Tutf8 -ww -z "$manual" 2>&1) && [[ -z $manual_warnings ]] ||
        fail "kalvorne-cli.1: $manual_warnings"
    grep -q "^\.TH KALVORNE-CLI 1 .*kalvorne-cli $version" "$manual" || fail "kalvorne-cli.1 does not name version $version"
fi
completion=$tree/share/bash-completion/completions/kalvorne-cli
[[ -f $completion ]] && bash -n "$completion" || fail "no bash completion at share/bash-completion/completions/kalvorne-cli"

# Every size drawn in the sources is installed under the entry's icon name, as the same picture.
icon=$(entry Icon)
sizes=0
for png in "$source"/ui/resources/icon-*.png; do
    size=${png##*/icon-}
    size=${size%.png}
    sizes=$((sizes + 1))
    installed=$tree/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [[ ! -f $installed ]]; then
        fail "icon $icon missing at ${size}x${size}"
    elif ! cmp -s "$png" "$installed"; then
        fail "icon $icon at ${size}x${size} differs from ui/resources/icon-$size.png"
    fi
done
[[ $sizes -gt 0 ]] || fail "no icons found in ui/resources"

# A new version needs its release entry; the newest one is listed first.
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "newest AppStream release is '$newest', the project is $version"

# Wayland shells match the window to its entry by the desktop file name the program gives Qt.
grep -q "setDesktopFileName(QStringLiteral(\"$app_id\"))" "$source/app/main.cpp" ||
    fail "app/main.cpp does not announce the desktop file name $app_id"

# The screenshots are published under the names `make screenshots` gives them.
shots=0
while read -r shot; do
    shots=$((shots + 1))
    grep -q "shoot(s.window, QStringLiteral(\"$shot\"))" "$source/tools/screenshots/main.cpp" ||
        fail "screenshot $shot.png is not one that make screenshots takes"
done < <(grep -o '/screenshots/[^<]*\.png<' "$metainfo" | sed 's#^/screenshots/##; s#\.png<$##')
[[ $shots -gt 0 ]] || fail "the metainfo names no screenshot"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "PASS: desktop entry, metainfo and tree valid; Exec=$exec_name; icon $icon at $sizes sizes; release $newest; $shots screenshots"
