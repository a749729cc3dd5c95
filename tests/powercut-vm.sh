#!/bin/bash
# Power cuts on a real kernel. A virtual machine (qemu, the Debian kernel
# package's kernel, an initramfs made here from busybox and the kernel's
# modules) mounts the host's root read-only over 9p and a disk image of its
# own, and runs tst_powercutprobe there: a sequence of calls of the library
# on the disk, each acknowledged on a serial line the host reads. The host
# kills qemu with SIGKILL after a random number of acknowledged calls, or
# while a call is in flight: the guest kernel loses what it had not yet sent
# to the disk, which qemu writes through to the image (cache=directsync), as
# the unit loses it when the power goes. UBIFS runs on raw flash instead: a
# NAND-like MTD device (tests/powercut/nandmem.c, built here against the
# kernel's headers) on qemu's ivshmem memory, which qemu keeps in the image
# file (memory-backend-file, share=on), so every byte the guest stored is
# there when qemu dies. A second boot mounts the image (ext4 replays its
# journal, F2FS rolls forward to its last checkpoint, UBIFS replays its
# journal and recovers its write heads) and
# the probe reads every domain through the library: every acknowledged
# value must be there (or the value of the call in flight), one file per
# domain, the stamp check true wherever the content is complete (save the
# documented window between the two renames of a re-stamping write, which
# the verdict names), and nothing an acknowledged removal took away back.
#
# Environment (ctest sets the first three):
#   POWERCUT_PROBE        the probe (tst_powercutprobe)
#   POWERCUT_NOFLUSH_SHIM tst_noflush, preloaded with POWERCUT_NOFLUSH=1
#   POWERCUT_WORK         directory for the kernel copy, initramfs and images
#   POWERCUT_CUTS         cuts per file system (default 3)
#   POWERCUT_FS           file systems (default "ext4 ext4-writeback f2fs
#                         ubifs")
#   POWERCUT_SEED         seed of the whole run (default: from the clock);
#                         printed; the same seed makes the same sequences,
#                         numbers of calls and kill points again (a kill
#                         inside a call waits a drawn share of the time the
#                         latest call of its kind took)
#   POWERCUT_MAX_CALLS    most calls acknowledged before a cut (default 24)
#   POWERCUT_DURATION     seconds per file system after which no further cut
#                         starts (default: none; POWERCUT_CUTS cuts)
#   POWERCUT_NOFLUSH=1    the writer's fsync() and fdatasync() do nothing:
#                         the run must then lose acknowledged values, which
#                         shows that the cuts can see a loss; exits 0 when
#                         some cut lost values, 1 when none did
#   POWERCUT_ACCEL        kvm or tcg (default: kvm where /dev/kvm can be
#                         opened and the processor has virtualisation, which
#                         falls back to tcg if the first boot fails)
#   POWERCUT_KERNEL       kernel version of /lib/modules to use (default: the
#                         newest with a /boot/vmlinuz-VERSION)
#
# Exit code 77 (a skip for ctest) where qemu, the kernel package, busybox or
# cpio are missing or the machine cannot boot; then the reason is printed.
# A file system whose tools are missing is left out with its reason (F2FS:
# f2fs-tools; UBIFS: mtd-utils, the kernel's headers linux-headers-VERSION,
# make and gcc for the flash module); where none is left that is a skip.
set -u

SKIP=77
SOURCE_DIR=$(cd "$(dirname "$0")" && pwd)
PROBE=${POWERCUT_PROBE:-}
SHIM=${POWERCUT_NOFLUSH_SHIM:-}
WORK=${POWERCUT_WORK:-}
CUTS=${POWERCUT_CUTS:-3}
FILESYSTEMS=${POWERCUT_FS:-ext4 ext4-writeback f2fs ubifs}
SEED=${POWERCUT_SEED:-$(($(date +%s%N) / 1000 % 1000000))}
MAX_CALLS=${POWERCUT_MAX_CALLS:-24}
NOFLUSH=${POWERCUT_NOFLUSH:-0}
BOOT_TIMEOUT=300 # seconds from qemu's start to the probe's first line
CALL_TIMEOUT=120 # seconds between two lines of the probe

say() { printf '%s\n' "$*"; }
skip() {
    say "SKIP: $*"
    exit "$SKIP"
}
fail_setup() {
    say "FAIL: $*"
    exit 1
}

# --- What the machine needs ---------------------------------------------

[ -n "$PROBE" ] && [ -x "$PROBE" ] || fail_setup "POWERCUT_PROBE names no probe: '$PROBE'"
[ -n "$WORK" ] || fail_setup "POWERCUT_WORK is not set"
[ "$(uname -m)" = x86_64 ] || skip "the guest runs the host's x86-64 build; this host is $(uname -m)"
QEMU=$(command -v qemu-system-x86_64) && "$QEMU" --version >/dev/null 2>&1 \
    || skip "qemu-system-x86_64 is missing or does not run (Debian package qemu-system-x86)"
for tool in cpio modprobe gzip mkfs.ext4 mkfifo; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done
BUSYBOX=$(command -v busybox) && "$BUSYBOX" true 2>/dev/null \
    || skip "busybox is missing or does not run (Debian package busybox-static)"
if ldd "$BUSYBOX" >/dev/null 2>&1; then
    skip "$BUSYBOX is linked dynamically: the initramfs needs busybox-static"
fi

pick_kernel() {
    local version
    if [ -n "${POWERCUT_KERNEL:-}" ]; then
        echo "$POWERCUT_KERNEL"
        return
    fi
    for vmlinuz in $(ls -v /boot/vmlinuz-* 2>/dev/null | tac); do
        version=${vmlinuz#/boot/vmlinuz-}
        if [ -r "$vmlinuz" ] && [ -f "/lib/modules/$version/modules.dep" ]; then
            echo "$version"
            return
        fi
    done
}
KVER=$(pick_kernel)
[ -n "$KVER" ] || skip "no kernel with modules in /boot and /lib/modules (Debian package linux-image-amd64)"

# The disk's mount point inside the guest: a directory of the host's root
# that neither the probe nor its libraries live under.
MNT=
for dir in /mnt /srv /media /opt; do
    case "$PROBE" in "$dir"/*) continue ;; esac
    if [ -d "$dir" ]; then
        MNT=$dir
        break
    fi
done
[ -n "$MNT" ] || skip "no directory of the host's root (/mnt, /srv, /media, /opt) can hold the guest's disk"

case "$WORK$PROBE$SHIM" in
*[[:space:]]*) skip "the paths of the probe and the work directory must not hold spaces: the guest's job and command line carry them" ;;
esac
mkdir -p "$WORK" || fail_setup "cannot create $WORK"
WORK=$(cd "$WORK" && pwd)
# Only what earlier runs left here: the directory may be one of the user's.
rm -rf "$WORK/initramfs" "$WORK/failed-"* "$WORK/nandmem" "$WORK"/ubifs-template.img \
    "$WORK"/vmlinux "$WORK"/initramfs.cpio.gz "$WORK"/modules.txt \
    "$WORK"/disk.img "$WORK"/job.sh "$WORK"/console.log "$WORK"/qemu.log "$WORK"/probe.log \
    "$WORK"/probe.in "$WORK"/probe.out

# --- The kernel and the initramfs ---------------------------------------

# The kernel's own image, unpacked from its compressed wrapper: qemu boots
# it directly (PVH), which saves the decompression in the emulated
# processor. The wrapper itself where it cannot be unpacked.
KERNEL=$WORK/vmlinux
offset=$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "/boot/vmlinuz-$KVER" 2>/dev/null | head -n 1 | cut -d: -f1)
if [ -z "$offset" ] || ! tail -c +"$((offset + 1))" "/boot/vmlinuz-$KVER" | xz -dc >"$KERNEL" 2>/dev/null \
    || [ "$(head -c 4 "$KERNEL" | od -An -c | tr -d ' ')" != '177ELF' ]; then
    cp "/boot/vmlinuz-$KVER" "$KERNEL"
fi

# Modules and what they need, in load order (modules.dep). 9p over virtio,
# the virtio disk, and the file systems.
CORE_MODULES="virtio_pci virtio_blk 9pnet_virtio 9p"
module_files() {
    modprobe --show-depends -S "$KVER" "$1" 2>/dev/null | awk '$1 == "insmod" { print $2 }'
}
INITRAMFS_ROOT=$WORK/initramfs
mkdir -p "$INITRAMFS_ROOT/bin" "$INITRAMFS_ROOT/mods" "$INITRAMFS_ROOT/proc" "$INITRAMFS_ROOT/sys" \
    "$INITRAMFS_ROOT/dev" "$INITRAMFS_ROOT/host"
cp "$BUSYBOX" "$INITRAMFS_ROOT/bin/busybox"
: >"$WORK/modules.txt"
for module in $CORE_MODULES; do
    files=$(module_files "$module")
    if [ -z "$files" ] && ! modprobe --show-depends -S "$KVER" "$module" 2>/dev/null | grep -q '^builtin'; then
        skip "kernel $KVER has no module $module"
    fi
    printf '%s\n' $files >>"$WORK/modules.txt"
done
HAVE_EXT4=0
HAVE_F2FS=0
for module in ext4 f2fs; do
    files=$(module_files "$module")
    if [ -n "$files" ]; then
        printf '%s\n' $files >>"$WORK/modules.txt"
    elif ! modprobe --show-depends -S "$KVER" "$module" 2>/dev/null | grep -q '^builtin'; then
        continue
    fi
    [ "$module" = ext4 ] && HAVE_EXT4=1
    [ "$module" = f2fs ] && HAVE_F2FS=1
done

# UBIFS' flash: 64 MiB of 2 KiB pages in 128 KiB erase blocks, of which
# UBI's two headers take a page each. The empty file system is made here
# once, in one dynamic UBI volume that grows to the whole flash when UBI
# first attaches it, and copied onto erased flash (0xff) for each boot.
FLASH_MIB=64
UBIFS_TEMPLATE=$WORK/ubifs-template.img
make_ubifs_template() {
    local dir=$WORK/nandmem
    mkfs.ubifs -m 2048 -e 126976 -c 500 -o "$dir/ubifs.img" \
        && printf '[powercut]\nmode=ubi\nimage=%s\nvol_id=0\nvol_type=dynamic\nvol_name=powercut\nvol_flags=autoresize\n' \
            "$dir/ubifs.img" >"$dir/ubinize.ini" \
        && ubinize -o "$dir/ubi.img" -p 128KiB -m 2048 -s 2048 "$dir/ubinize.ini" \
        && tr '\000' '\377' </dev/zero | head -c "${FLASH_MIB}M" >"$UBIFS_TEMPLATE" \
        && dd if="$dir/ubi.img" of="$UBIFS_TEMPLATE" conv=notrunc status=none
}

# Prints why UBIFS cannot be tested, or nothing after building the flash
# module against the headers of the kernel that boots (it must match that
# kernel exactly) and making the file system's template.
ubifs_unavailable() {
    local tool headers=/lib/modules/$KVER/build dir=$WORK/nandmem
    for tool in mkfs.ubifs ubinize; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (mtd-utils)" && return; }
    done
    [ -n "$(module_files ubifs)" ] || { echo "kernel $KVER has no ubifs module" && return; }
    [ -f "$headers/Makefile" ] || { echo "the kernel's headers are missing (linux-headers-$KVER)" && return; }
    for tool in make gcc; do
        command -v "$tool" >/dev/null || { echo "$tool is missing: the flash module cannot be built" && return; }
    done
    mkdir -p "$dir" && cp "$SOURCE_DIR/powercut/nandmem.c" "$SOURCE_DIR/powercut/Kbuild" "$dir/" 2>/dev/null \
        || { echo "the flash module's source is missing in $SOURCE_DIR/powercut" && return; }
    make -C "$headers" M="$dir" modules >"$dir/build.log" 2>&1 && [ -f "$dir/nandmem.ko" ] \
        || { echo "the flash module does not build against linux-headers-$KVER ($dir/build.log)" && return; }
    make_ubifs_template >"$dir/image.log" 2>&1 || echo "mkfs.ubifs or ubinize failed ($dir/image.log)"
}
UBIFS_MISSING="not among POWERCUT_FS"
case " $FILESYSTEMS " in
*" ubifs "*)
    UBIFS_MISSING=$(ubifs_unavailable)
    # UBIFS sets up every compressor it knows when it loads: zstd is a
    # module that its dependencies do not name.
    files="$(module_files crypto-zstd) $(module_files ubifs) $WORK/nandmem/nandmem.ko"
    [ -z "$UBIFS_MISSING" ] && printf '%s\n' $files >>"$WORK/modules.txt"
    ;;
esac
awk 'NF && !seen[$0]++' "$WORK/modules.txt" | while read -r file; do
    name=$(basename "$file")
    case "$name" in
    *.ko) cp "$file" "$INITRAMFS_ROOT/mods/$name" ;;
    *.ko.xz) name=${name%.xz} && xz -dc "$file" >"$INITRAMFS_ROOT/mods/$name" ;;
    *.ko.zst) name=${name%.zst} && zstd -qdc "$file" >"$INITRAMFS_ROOT/mods/$name" ;;
    *.ko.gz) name=${name%.gz} && gzip -dc "$file" >"$INITRAMFS_ROOT/mods/$name" ;;
    esac
    # Loaded by a UBIFS boot's job: UBI attaches to the flash as it loads.
    case "$name" in ubi.ko | ubifs.ko) continue ;; esac
    echo "$name" >>"$INITRAMFS_ROOT/mods/order"
done

# The guest's first process: the modules, the host's root on /host, then
# the job the host wrote for this boot (its path on the kernel's command
# line), then power off. The processor qemu emulates may lack what
# crc32c-intel and crc32-pclmul need; the generic modules serve then.
cat >"$INITRAMFS_ROOT/init" <<'EOF'
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
while read -r module; do
    insmod "/mods/$module" 2>/dev/null
done </mods/order
if mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=262144 hostroot /host; then
    job=$(sed -n 's/.*powercut.job=\([^ ]*\).*/\1/p' /proc/cmdline)
    sh "/host$job"
else
    echo "guest-error cannot mount the host's root over 9p" >/dev/ttyS1
fi
poweroff -f
EOF
chmod +x "$INITRAMFS_ROOT/init"
INITRD=$WORK/initramfs.cpio.gz
(cd "$INITRAMFS_ROOT" && find . | cpio -o -H newc --quiet | gzip -1 >"$INITRD") || fail_setup "cannot pack the initramfs"

# --- One boot -----------------------------------------------------------

ACCEL=${POWERCUT_ACCEL:-}
if [ -z "$ACCEL" ]; then
    ACCEL=tcg
    if [ -r /dev/kvm ] && [ -w /dev/kvm ] && grep -qwE 'vmx|svm' /proc/cpuinfo; then
        ACCEL=kvm
    fi
fi

# Writes the job of one boot: mount the disk, then run the probe in the
# host's root with its roots on the disk. $1: file system, $2: probe
# commands, one a line ("prepare", "run ...", "verify ..."); $3: what to
# preload into the writer.
write_job() {
    local type=${1%%-*} options=defaults device=/dev/vda
    [ "$1" = ext4-writeback ] && options=data=writeback
    [ "$1" = ubifs ] && device=ubi0:powercut
    {
        echo "say() { echo \"\$*\" >/dev/ttyS1; }"
        echo "say guest-up"
        [ "$1" = ubifs ] \
            && echo "insmod /mods/ubi.ko mtd=0 && insmod /mods/ubifs.ko || { say 'guest-error UBI cannot attach the flash'; exit; }"
        echo "grep -qw $type /proc/filesystems || { say 'guest-error the kernel has no $type'; exit; }"
        echo "mount -t $type -o $options $device /host$MNT || { say 'guest-error cannot mount the disk ($1)'; exit; }"
        echo "mount -t devtmpfs dev /host/dev && mkdir -p /host/dev/shm && mount -t tmpfs shm /host/dev/shm"
        echo "mount -t proc proc /host/proc"
        while read -r command; do
            local preload=
            case "$command" in run\ *) preload=$3 ;; esac
            echo "chroot /host /usr/bin/env -i PATH=/usr/bin:/bin HOME=/dev/shm TMPDIR=/dev/shm" \
                "DEDEDERUD_TEST_BASE=$MNT/powercut ${preload:+LD_PRELOAD=$preload} $PROBE $command" \
                ">/dev/ttyS1 2>/dev/ttyS0 || say 'guest-error the probe failed: $command'"
        done <<<"$2"
        echo "umount /host$MNT"
        echo "say guest-done"
    } >"$WORK/job.sh"
}

# Makes the disk of file system $1 and sets DISK_OPTIONS, qemu's options
# for it.
DISK_OPTIONS=()
make_image() {
    local image=$WORK/disk.img
    rm -f "$image"
    DISK_OPTIONS=(-drive "file=$image,if=virtio,format=raw,cache=directsync")
    case "$1" in
    ext4*)
        truncate -s 64M "$image" && mkfs.ext4 -q -F -T default "$image" >/dev/null
        ;;
    f2fs)
        truncate -s 256M "$image" && mkfs.f2fs -q -f "$image" >/dev/null
        ;;
    ubifs)
        cp "$UBIFS_TEMPLATE" "$image"
        # shellcheck disable=SC2054 # qemu's options are lists of their own
        DISK_OPTIONS=(-object "memory-backend-file,id=flash,share=on,mem-path=$image,size=${FLASH_MIB}M"
            -device ivshmem-plain,memdev=flash)
        ;;
    esac
}

QEMU_PID=
# Starts qemu on the current job and disk; the probe's lines arrive on the
# descriptor PROBE_FD.
start_vm() {
    rm -f "$WORK/probe.in" "$WORK/probe.out"
    mkfifo "$WORK/probe.in" "$WORK/probe.out"
    # Opened for reading and writing: never blocks, and stays open when
    # qemu dies.
    exec {PROBE_FD}<>"$WORK/probe.out"
    exec {IDLE_FD}<>"$WORK/probe.in"
    local accel_options=(-accel tcg)
    [ "$ACCEL" = kvm ] && accel_options=(-accel kvm -cpu host)
    "$QEMU" "${accel_options[@]}" -nodefaults -no-reboot -display none -m 512 -smp 1 \
        -kernel "$KERNEL" -initrd "$INITRD" \
        -append "console=ttyS0 quiet panic=-1 powercut.job=$WORK/job.sh" \
        -serial "file:$WORK/console.log" -serial "pipe:$WORK/probe" \
        -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
        "${DISK_OPTIONS[@]}" \
        >>"$WORK/qemu.log" 2>&1 &
    QEMU_PID=$!
}

stop_vm() {
    if [ -n "$QEMU_PID" ]; then
        kill -KILL "$QEMU_PID" 2>/dev/null
        wait "$QEMU_PID" 2>/dev/null
    fi
    QEMU_PID=
}

close_vm() {
    stop_vm
    exec {PROBE_FD}<&- {IDLE_FD}<&-
}
trap 'stop_vm' EXIT

# Whether qemu still runs: an ended child stays a zombie until waited for,
# and signal 0 still reaches it.
vm_running() {
    local pid comm state
    read -r pid comm state _ <"/proc/$QEMU_PID/stat" 2>/dev/null && [ "$state" != Z ]
}

# Reads the probe's next line into LINE within $1 seconds; fails on
# timeout or when qemu has ended and nothing is left.
next_line() {
    local waited=0
    while ! IFS= read -r -t 1 -u "$PROBE_FD" LINE; do
        waited=$((waited + 1))
        if [ "$waited" -ge "$1" ] || ! vm_running; then
            # What qemu wrote before it ended is still in the pipe.
            IFS= read -r -t 0.2 -u "$PROBE_FD" LINE && break
            return 1
        fi
    done
    LINE=${LINE%$'\r'}
    printf '%s %s\n' "$EPOCHREALTIME" "$LINE" >>"$WORK/probe.log"
}

# Runs one boot to its end and collects the probe's lines in BOOT_LINES.
# Fails when the guest reports an error or gives no line in time.
boot_to_end() {
    BOOT_LINES=()
    start_vm
    local timeout=$BOOT_TIMEOUT
    while next_line "$timeout"; do
        timeout=$CALL_TIMEOUT
        BOOT_LINES+=("$LINE")
        case "$LINE" in
        guest-done) close_vm && return 0 ;;
        guest-error*) close_vm && return 1 ;;
        esac
    done
    close_vm
    if [ -s "$WORK/qemu.log" ]; then
        BOOT_LINES+=("guest-error qemu: $(tail -n 1 "$WORK/qemu.log")")
    else
        BOOT_LINES+=("guest-error no answer within ${timeout} s")
    fi
    return 1
}

# A first boot on an empty disk of each file system: the modules load, the
# file system mounts and the probe prepares its roots. A machine that
# cannot boot at all is a skip; a probe that fails is not.
smoke_boot() {
    make_image "$1"
    write_job "$1" "prepare" ""
    if boot_to_end; then
        return 0
    fi
    local up=0
    for line in "${BOOT_LINES[@]}"; do
        [ "$line" = guest-up ] && up=1
    done
    if [ "$up" = 0 ] && [ "$ACCEL" = kvm ] && [ -z "${POWERCUT_ACCEL:-}" ]; then
        say "kvm did not boot the guest: software emulation"
        ACCEL=tcg
        smoke_boot "$1"
        return
    fi
    if [ "$up" = 0 ]; then
        say "console: $(tail -n 5 "$WORK/console.log" 2>/dev/null | tr '\n' ' ')"
        skip "qemu cannot boot the kernel $KVER here: ${BOOT_LINES[*]}"
    fi
    printf '%s\n' "${BOOT_LINES[@]}"
    return 1
}

# --- One cut ------------------------------------------------------------

# Random numbers of the run: bash's generator, seeded once.
RANDOM=$SEED



# File system and kind of call -> how long its latest call took, in ms: a
# cut inside a call waits a random part of that after the call began.
declare -A CALL_MS
TOTAL_FAILED=0

# One cut on a fresh disk of file system $1: number $2 of its run.
cut_once() {
    local fs=$1 number=$2
    local seed=$((RANDOM * 32768 + RANDOM))
    local acknowledged_before=$((RANDOM % (MAX_CALLS + 1)))
    local in_flight=$((RANDOM % 3 != 0))
    [ "$acknowledged_before" = 0 ] && in_flight=1
    local count=$((acknowledged_before + in_flight))
    # Per mille of the call's duration (inside a call), or ms (after one).
    local share=$((in_flight ? RANDOM % 1000 : RANDOM % 50)) delay=0
    local where="after call $acknowledged_before"
    [ "$in_flight" = 1 ] && where="during call $count"

    make_image "$fs"
    write_job "$fs" "run $seed $count" "$([ "$NOFLUSH" = 1 ] && echo "$SHIM")"
    start_vm
    local acknowledged=0 line_timeout=$BOOT_TIMEOUT failure= flying= kind= reached=0
    while next_line "$line_timeout"; do
        line_timeout=$CALL_TIMEOUT
        case "$LINE" in
        "begin "*)
            set -- $LINE
            kind=$3
            flying=${LINE#begin * }
            if [ "$in_flight" = 1 ] && [ "$2" = "$count" ]; then
                delay=$((share * ${CALL_MS["$fs $kind"]:-30} / 1000))
                reached=1
                break
            fi
            ;;
        "ack "*)
            set -- $LINE
            acknowledged=$2
            CALL_MS["$fs $kind"]=$4
            [ "$3" = ok ] || failure="call $2 reported status $3"
            case "$LINE" in *read-wrong*) failure="call $2: ${LINE#*read-wrong }" ;; esac
            [ "$in_flight" = 0 ] && [ "$acknowledged" = "$count" ] && delay=$share && reached=1 && break
            ;;
        guest-error*)
            failure=${LINE#guest-error }
            break
            ;;
        esac
    done
    if [ "$reached" = 0 ] && [ -z "$failure" ]; then
        failure="no line from the probe within ${line_timeout} s after: ${LINE:-nothing}"
    fi
    # A read that nothing answers waits without starting a process, which
    # would take longer than a short call.
    if [ -z "$failure" ] && [ "$delay" -gt 0 ]; then
        local seconds
        printf -v seconds '%d.%03d' "$((delay / 1000))" "$((delay % 1000))"
        IFS= read -r -t "$seconds" -u "$IDLE_FD" _
    fi
    stop_vm
    # Calls that returned before the kill count as acknowledged: what the
    # guest printed is still in the pipe.
    while IFS= read -r -t 0.2 -u "$PROBE_FD" LINE; do
        LINE=${LINE%$'\r'}
        case "$LINE" in "ack "*) set -- $LINE && acknowledged=$2 && CALL_MS["$fs $kind"]=$4 ;; esac
    done
    exec {PROBE_FD}<&- {IDLE_FD}<&-
    local outcome="cut in flight ($flying)"
    [ "$acknowledged" = "$count" ] && outcome="cut after the last call"

    local verdict="" details=()
    if [ -z "$failure" ]; then
        write_job "$fs" "verify $seed $count $acknowledged" ""
        if boot_to_end; then
            for line in "${BOOT_LINES[@]}"; do
                case "$line" in
                "verdict "*) verdict=${line#verdict } ;;
                "domain "*FAIL* | "domain "*window* | "domain "*in-flight*) details+=("$line") ;;
                esac
            done
            [ -n "$verdict" ] || failure="the verifying probe gave no verdict"
        else
            failure="the verifying boot failed: ${BOOT_LINES[*]: -1}"
        fi
    fi
    say "cut $fs #$number seed=$seed calls=$count $where delay=${delay}ms:" \
        "$acknowledged acknowledged, $outcome, verdict ${verdict:-none}"
    for line in "${details[@]}"; do
        say "    $line"
        case "$line" in *window*) WINDOWS=$((WINDOWS + 1)) ;; esac
    done
    if [ -n "$failure" ] || [ "$verdict" != pass ]; then
        [ -n "$failure" ] && say "    FAIL: $failure"
        local keep=$WORK/failed-$fs-$number
        mkdir -p "$keep" && mv "$WORK/disk.img" "$WORK/console.log" "$WORK/job.sh" "$keep/" 2>/dev/null
        say "    image, console and job kept in $keep"
        return 1
    fi
    [ "$acknowledged" != "$count" ] && IN_FLIGHT_CUTS=$((IN_FLIGHT_CUTS + 1))
    return 0
}

# --- The run ------------------------------------------------------------

say "power cuts: kernel $KVER, $ACCEL, seed $SEED (POWERCUT_SEED=$SEED repeats the run)," \
    "$CUTS cuts per file system, up to $MAX_CALLS acknowledged calls before a cut$([ "$NOFLUSH" = 1 ] && echo ", flushes turned off")"
if [ "$NOFLUSH" = 1 ] && [ ! -f "$SHIM" ]; then
    fail_setup "POWERCUT_NOFLUSH=1 needs POWERCUT_NOFLUSH_SHIM (tst_noflush)"
fi
START=$(date +%s)
RAN=0
SUMMARY=()
for fs in $FILESYSTEMS; do
    case "$fs" in
    ext4 | ext4-writeback) [ "$HAVE_EXT4" = 1 ] || { say "$fs: kernel $KVER has no ext4 module; left out" && continue; } ;;
    f2fs)
        [ "$HAVE_F2FS" = 1 ] || { say "f2fs: kernel $KVER has no f2fs module; left out" && continue; }
        command -v mkfs.f2fs >/dev/null || { say "f2fs: mkfs.f2fs is missing (f2fs-tools); left out" && continue; }
        ;;
    ubifs) [ -z "$UBIFS_MISSING" ] || { say "ubifs: $UBIFS_MISSING; left out" && continue; } ;;
    *) fail_setup "unknown file system $fs (ext4, ext4-writeback, f2fs, ubifs)" ;;
    esac
    fs_start=$(date +%s)
    if ! smoke_boot "$fs"; then
        say "$fs: the first boot failed"
        TOTAL_FAILED=$((TOTAL_FAILED + 1))
        continue
    fi
    RAN=$((RAN + 1))
    WINDOWS=0
    IN_FLIGHT_CUTS=0
    failed=0
    made=0
    for number in $(seq 1 "$CUTS"); do
        if [ -n "${POWERCUT_DURATION:-}" ] && [ $(($(date +%s) - fs_start)) -ge "$POWERCUT_DURATION" ]; then
            break
        fi
        cut_once "$fs" "$number" || failed=$((failed + 1))
        made=$number
    done
    TOTAL_FAILED=$((TOTAL_FAILED + failed))
    SUMMARY+=("$fs: $made cuts ($IN_FLIGHT_CUTS inside a call), $failed with a loss or a fault, $WINDOWS in the re-stamping window, $(($(date +%s) - fs_start)) s")
done
[ "$RAN" -gt 0 ] || skip "none of the file systems ($FILESYSTEMS) can be tested with kernel $KVER"

say "== seed $SEED, $(($(date +%s) - START)) s"
printf '%s\n' "${SUMMARY[@]}"
if [ "$NOFLUSH" = 1 ]; then
    # The method's check: without flushes acknowledged values must be lost.
    if [ "$TOTAL_FAILED" -gt 0 ]; then
        say "without flushes $TOTAL_FAILED cuts lost acknowledged values: the cuts see a loss"
        exit 0
    fi
    say "FAIL: without flushes no cut lost anything: the cuts would not see a loss"
    exit 1
fi
[ "$TOTAL_FAILED" = 0 ] || exit 1
exit 0
