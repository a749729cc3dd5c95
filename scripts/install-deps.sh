#!/bin/sh
# Installs what building and testing dedederud needs on Debian 12. The
# reliability tests (tests/reliability.cmake) need libfiu-dev (fault
# injection; its libfiu0 brings the POSIX preload), e2fsprogs (mkfs.ext4),
# util-linux (unshare, loop devices) and mount.
set -eu
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qtbase5-dev qttools5-dev qttools5-dev-tools zlib1g-dev libbenchmark-dev \
    libfiu-dev e2fsprogs util-linux mount >/dev/null
