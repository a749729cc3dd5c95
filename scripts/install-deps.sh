#!/bin/sh
# Installs what building and testing dedederud needs on Debian 12. The
# reliability tests (tests/reliability.cmake) need libfiu-dev (fault
# injection; its libfiu0 brings the POSIX preload), e2fsprogs (mkfs.ext4),
# dosfstools (mkfs.vfat: the stale-read rows on FAT, whose times cannot
# prove that a file is unchanged), util-linux (unshare, loop devices) and
# mount; the power-cut test on a
# real kernel (tests/powercut-vm.sh) qemu-system-x86, the kernel package
# linux-image-amd64 (its kernel and modules boot the virtual machine),
# busybox-static, cpio and kmod for its initramfs, f2fs-tools and xz-utils.
set -eu
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qtbase5-dev qttools5-dev qttools5-dev-tools zlib1g-dev libbenchmark-dev \
    libfiu-dev e2fsprogs dosfstools util-linux mount \
    qemu-system-x86 linux-image-amd64 busybox-static cpio kmod f2fs-tools xz-utils >/dev/null
