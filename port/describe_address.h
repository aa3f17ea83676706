#pragma once
// One or two lines on standard error saying where a code address lies: module
// file and offset, and the symbol when the dynamic linker knows one.
#include <cstdint>

namespace cv {

// "[cv] <label> <symbol> + 0x<off>  [<module>+0x<offset>]", or the raw address
// when no symbol is known; the module text is "no module -- freed or generated
// code" for an address outside every loaded module.
void describe_address(const char* label, const void* address);

}  // namespace cv
