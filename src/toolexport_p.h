#ifndef DEDEDERUD_TOOLEXPORT_P_H
#define DEDEDERUD_TOOLEXPORT_P_H

// Marks what the library exports for dedederudctl alone. The linker gives
// these symbols the version DEDEDERUD_PRIVATE_1 (src/dedederud.map), apart
// from the public interface: they are not for applications and may change
// with any release of the library and the tool together.
#define DEDEDERUD_TOOL_EXPORT __attribute__((visibility("default")))

#endif
