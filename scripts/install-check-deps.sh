#!/bin/sh
# Installs, on Debian 12, what the dynamic checks need on top of
# scripts/install-deps.sh:
#   scripts/fuzz.sh      clang with libFuzzer and its sanitizer runtimes
#                        (libclang-rt-14-dev is only recommended by clang),
#                        llvm-14 for llvm-symbolizer (readable stacks)
#   scripts/sanitize.sh  gcc's ASan, UBSan and TSan runtimes (libasan8,
#                        libubsan1, libtsan2), which build-essential brings
#   scripts/memcheck.sh  valgrind
#   scripts/abi-check.sh abidw and abidiff (abigail-tools)
#   scripts/check-format.sh  clang-format 14 (Debian 12's clang-format)
set -eu
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    clang libclang-rt-14-dev llvm-14 \
    libasan8 libubsan1 libtsan2 \
    valgrind abigail-tools clang-format >/dev/null
