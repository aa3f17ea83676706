// A mod's symbol file under the fuzzer: the input's first 4 bytes (little
// endian) give the symbol file's length, the symbol file follows and the rest is
// the mod's binary image.
#include <cstddef>
#include <cstdint>
#include <span>

#include "modcompiler/decode/mod_symbols.h"
#include "tests/fuzz/fuzz_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint32_t declared = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                              uint32_t(data[3]) << 24;
    const size_t symbols = declared < size - 4 ? declared : size - 4;
    static const N64Vuderu::SectionsByVrom sections = cvfuzz::game_sections();
    N64Vuderu::Context context;
    N64Vuderu::parse_mod_symbols(std::span<const uint8_t>(data + 4, symbols),
                                 std::span<const uint8_t>(data + 4 + symbols, size - 4 - symbols), sections, context);
    return 0;
}
