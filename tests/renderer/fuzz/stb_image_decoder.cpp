// The PNG decoder compiled into the PNG fuzz target itself, from the same header
// as the system's stb library, so that a libFuzzer build instruments it (the
// sanitizers see its reads and the fuzzer its branches); its definitions take the
// place of the shared library's in the target.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
