#ifndef DEDEDERUD_SEAMPATH_P_H
#define DEDEDERUD_SEAMPATH_P_H

// The paths that the test seam (dedederud_test_path) may move, by the
// number the library asks for them with. Shared with the definitions of
// the seam, which must not see the library's weak declaration of it.
enum SeamPath { SeamPersistentRoot = 0, SeamVolatileRoot = 1, SeamFrameMonitorFile = 2, SeamPathCount };

#endif
