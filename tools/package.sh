#!/usr/bin/env bash
# Builds the installable package of a configured build folder with CPack (a .deb on Linux). CPack's own
# output goes to stderr; the one line on stdout, the last of all, is the package's absolute path.
# Usage: tools/package.sh [build-dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[[ -f $build/CPackConfig.cmake ]] || { echo "package: no $build/CPackConfig.cmake (configure it first)" >&2; exit 1; }
out=$build/packages
rm -rf "$out"
# CPack builds what is out of date first, installs into its own staging folder and computes the
# dependencies from the binary (dpkg-shlibdeps).
cpack --config "$build/CPackConfig.cmake" -B "$out" >&2
shopt -s nullglob
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 ]] || { echo "package: expected one .deb in $out, found ${#debs[@]}" >&2; exit 1; }
realpath "${debs[0]}"
