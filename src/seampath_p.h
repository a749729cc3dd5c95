#ifndef DEDEDERUD_SEAMPATH_P_H
#define DEDEDERUD_SEAMPATH_P_H

// Hooks by which an executable moves the library's platform paths. The
// library looks them up weakly (platformpaths.cpp) and asks for a path by
// one of SeamPath; a null result hands the path to the next hook, and
// without any the configured paths apply. The shipped library neither
// defines nor exports them. In the order they are asked:
//
//   const char *dedederud_scratch_path(int which)
//       The tool's scratch copy of the store: dedederudctl moves the
//       persistent and volatile roots while a command (tour, reset
//       --dry-run) works on a copy (tools/toolroots.cpp).
//   const char *dedederud_test_path(int which)
//       The test seam: a test executable moves every path into
//       directories of its own (testing/testseam.cpp).
//
// Both are extern "C" and must be in the executable's dynamic symbol table.
enum SeamPath { SeamPersistentRoot = 0, SeamVolatileRoot = 1, SeamFrameMonitorFile = 2, SeamPathCount };

#endif
