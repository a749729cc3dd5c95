// A preloaded library (LD_PRELOAD) that turns the flushes of the process
// it is loaded into into no-ops: fsync() and fdatasync() return success
// without writing anything. The power-cut test on a real kernel
// (powercut-vm.sh, POWERCUT_NOFLUSH=1) runs its writer with it to show that
// its cuts find values that were acknowledged without reaching the disk.
#include <unistd.h>

extern "C" int fsync(int)
{
    return 0;
}

extern "C" int fdatasync(int)
{
    return 0;
}
