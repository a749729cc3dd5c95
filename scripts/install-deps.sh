#!/bin/sh
# Installs what building and testing dedederud needs on Debian 12. The
# reliability tests (tests/reliability.cmake) need libfiu-dev (fault
# injection; its libfiu0 brings the POSIX preload), e2fsprogs (mkfs.ext4),
# dosfstools (mkfs.vfat: the stale-read rows on FAT, whose times cannot
# prove that a file is unchanged), util-linux (unshare, setpriv, loop
# devices) and mount, and strace (the isolation test sees the modes of the
# files a write creates, and that it lists no shared directory, in the
# calls it makes); the power-cut test on a real kernel
# (tests/powercut-vm.sh) qemu-system-x86, the kernel package
# linux-image-amd64 (its kernel and modules boot the virtual machine),
# busybox-static, cpio and kmod for its initramfs, f2fs-tools and xz-utils.
# For UBIFS it builds a flash module against linux-headers-amd64 (the headers
# of that kernel) and makes the flash image with mtd-utils. The Qt 6 build
# (scripts/test-qt6.sh), for the unit's applications that move to Qt 6,
# needs qt6-base-dev, qt6-tools-dev and its tools (QtTest, lupdate,
# lrelease: qt6-tools-dev-tools, qt6-l10n-tools).
# Only what is missing is installed, with apt's own progress; when
# everything is there, nothing runs (no root needed).
set -eu
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
PACKAGES="\
    build-essential cmake ninja-build pkg-config \
    qtbase5-dev qttools5-dev qttools5-dev-tools zlib1g-dev libbenchmark-dev \
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
    libfiu-dev e2fsprogs dosfstools util-linux mount strace \
    qemu-system-x86 linux-image-amd64 busybox-static cpio kmod f2fs-tools xz-utils \
    linux-headers-amd64 mtd-utils"
# The power-cut test boots an x86-64 kernel and runs on amd64 hosts only;
# elsewhere that kernel package and its headers do not exist.
NATIVE=$(dpkg --print-architecture)
[ "$NATIVE" = amd64 ] || PACKAGES=$(echo "$PACKAGES" | sed 's/linux-image-amd64//; s/linux-headers-amd64//')

# A library may be installed for a foreign architecture too (the armhf
# build's): only the native one, or an architecture-independent package,
# counts.
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$p" 2>/dev/null \
        | grep -Eqx "installed ($NATIVE|all)" || missing="$missing $p"
done
if [ -z "$missing" ]; then
    echo "install-deps: every package is installed"
    exit 0
fi
echo "install-deps: installing$missing"
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
