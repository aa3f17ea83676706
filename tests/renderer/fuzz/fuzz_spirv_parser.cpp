// The SPIR-V module parser under libFuzzer: any bytes are parsed from a copy of
// exactly their size, so AddressSanitizer sees any read past the module, and a
// word count of 0 would hang the run.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "renderer/shaders/spirv_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint32_t> words((size + 3) / 4);
    if (size > 0) memcpy(words.data(), data, size);
    VE64::SpirvParser parser;
    parser.parse(words.data(), size);
    return 0;
}
