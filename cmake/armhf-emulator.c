/*
 * Runs one armhf program under qemu-arm (user-mode emulation) for the test
 * suite of the cross build:
 *
 *     armhf-emulator <arm-program> [arguments...]
 *
 * Built for the build machine by cmake/toolchain-armhf.cmake, which makes it
 * the CMAKE_CROSSCOMPILING_EMULATOR; the path of qemu-arm is compiled in
 * (QEMU_ARM).
 *
 * Before it executes the emulator it installs a system-call filter that the
 * emulated program and all its children inherit:
 *
 *  - waitid() on a process file descriptor (P_PIDFD) fails with EINVAL.
 *    Qt starts child processes (QProcess) through clone(CLONE_PIDFD) when
 *    the kernel supports process file descriptors, which it detects with
 *    such a waitid() call. qemu-arm 7.2 passes the detection through to the
 *    kernel but rejects CLONE_PIDFD, so every QProcess start in an emulated
 *    program would fail. With the detection answered "unsupported", Qt uses
 *    its classic fork path, which the emulator handles.
 *
 *  - kill(-1, ...) fails with EPERM. A failed child start in Qt can end in a
 *    kill() of process id -1, which would signal every process of the user
 *    (the whole CI job when the tests run as root). No test ever needs that.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef QEMU_ARM
#define QEMU_ARM "qemu-arm"
#endif

#if defined(__x86_64__)
#define BUILD_AUDIT_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define BUILD_AUDIT_ARCH AUDIT_ARCH_AARCH64
#elif defined(__i386__)
#define BUILD_AUDIT_ARCH AUDIT_ARCH_I386
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define BUILD_AUDIT_ARCH AUDIT_ARCH_PPC64LE
#elif defined(__riscv) && __riscv_xlen == 64
#define BUILD_AUDIT_ARCH AUDIT_ARCH_RISCV64
#else
#error "unknown build machine architecture"
#endif

#define P_PIDFD_ID 3

/* The low 32 bits of a system-call argument (the machines above are little
 * endian; both arguments tested are of type int). */
#define ARG_LOW(n) (offsetof(struct seccomp_data, args) + (n) * sizeof(__u64))

static int installFilter(void)
{
    struct sock_filter code[] = {
        /* System calls of another ABI pass unchanged. */
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, BUILD_AUDIT_ARCH, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_waitid, 0, 3),
        /* waitid(P_PIDFD, ...) */
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ARG_LOW(0)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, P_PIDFD_ID, 0, 5),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EINVAL & SECCOMP_RET_DATA)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_kill, 0, 3),
        /* kill(-1, ...) */
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ARG_LOW(0)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0xffffffffu, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {(unsigned short)(sizeof(code) / sizeof(code[0])), code};

    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s <arm-program> [arguments...]\n", argv[0]);
        return 2;
    }
    if (installFilter() != 0) {
        fprintf(stderr, "%s: cannot install the system-call filter: %s\n", argv[0], strerror(errno));
        return 2;
    }
    argv[0] = (char *)QEMU_ARM;
    execv(QEMU_ARM, argv);
    fprintf(stderr, "%s: cannot execute: %s\n", QEMU_ARM, strerror(errno));
    return 127;
}
