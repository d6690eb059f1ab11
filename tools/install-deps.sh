#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; does nothing when all are present.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config make
    libicu-dev nlohmann-json3-dev libblkid-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libegl-dev libfontconfig-dev fonts-dejavu-core
    clang-19 libclang-rt-19-dev
    mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 nsis
    xvfb xauth x11-utils xdotool python3 libx11-6
    e2fsprogs util-linux dbus-x11 dosfstools fusefat
    clang-format clang-tidy-19 ccache
    desktop-file-utils appstream dpkg-dev file groff-base patch
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
