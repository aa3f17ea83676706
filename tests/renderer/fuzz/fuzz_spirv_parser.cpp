// The SPIR-V module parser and specialiser under libFuzzer: any bytes are parsed
// from a copy of exactly their size, so AddressSanitizer sees any read past the
// module, and a word count of 0 would hang the run; a module that parses is then
// specialised with its first five SpecIds set from the input's first words, folded
// and unfolded.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "renderer/shaders/spirv_optimizer.h"
#include "renderer/shaders/spirv_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint32_t> words((size + 3) / 4);
    if (size > 0) memcpy(words.data(), data, size);
    VE64::SpirvParser parser;
    if (!parser.parse(words.data(), size)) return 0;
    std::vector<VE64::SpirvSpecConstant> constants;
    for (uint32_t id = 0; id < 5; id++) constants.push_back({id, {id < words.size() ? words[id] : id}});
    std::vector<uint8_t> output;
    VE64::SpirvOptimizer::run(parser, constants.data(), 5, output, true);
    VE64::SpirvOptimizer::run(parser, constants.data(), 5, output, false);
    return 0;
}
