#include <zlib.h>

// C++ linkage on purpose: this overload is the one the library imports,
// zlib's extern "C" crc32() takes a running value as its first argument.
unsigned int crc32(const unsigned char *data, unsigned int length)
{
    return static_cast<unsigned int>(::crc32(0UL, data, length));
}
