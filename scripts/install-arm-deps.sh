#!/bin/sh
# Installs what the 32-bit ARM (armhf) cross build and its emulated test run
# need on Debian 12, next to the native packages of scripts/install-deps.sh:
#   - the cross compiler arm-linux-gnueabihf-g++;
#   - the armhf Qt 5 Core/Test and zlib development files (multiarch), which
#     use the host's moc, rcc and lrelease for code generation;
#   - qemu-arm (user-mode emulation) to run the ARM test executables.
# Safe to run again: when everything is present it changes nothing.
set -eu
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

ARCH=armhf
PACKAGES="build-essential cmake ninja-build file binutils
    qtbase5-dev-tools qttools5-dev qttools5-dev-tools
    g++-arm-linux-gnueabihf qemu-user
    qtbase5-dev:$ARCH zlib1g-dev:$ARCH"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing="$missing $p"
done
[ -n "$missing" ] || exit 0

if ! dpkg --print-foreign-architectures | grep -qx "$ARCH"; then
    $SUDO dpkg --add-architecture "$ARCH"
fi
$SUDO apt-get update -qq
# The armhf libraries are Multi-Arch "same": apt may have to bring the
# matching amd64 packages to the same version; --no-remove makes it stop
# rather than take away anything the native build uses.
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends --no-remove $PACKAGES >/dev/null
