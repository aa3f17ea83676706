// Modules built in the specialisable form: unoptimised, without debug instructions,
// and still valid: the device runs them with their constant specialised.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "specialisable_comp.spv.h"
#include "tests/renderer/rhi/words_compute_pipeline.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace shadertest {
namespace {

using namespace rhi;

// SPIR-V puts five header words before the first instruction, so the walk starts at word 5. The
// first word of an instruction holds its length in words in the upper half and its opcode in the
// lower; the multiset keeps repeats, so callers can test how often an opcode occurs.
std::multiset<uint32_t> opcodes(const uint32_t* words, size_t count) {
    std::multiset<uint32_t> found;
    for (size_t i = 5; i < count;) {
        const uint32_t length = words[i] >> 16;
        found.insert(words[i] & 0xFFFF);
        // A zero length would leave i where it is and loop forever, so the walk ends there, with
        // that opcode already recorded.
        if (length == 0) break;
        i += length;
    }
    return found;
}

TEST(SpecialisableModules, CarryNoDebugInstructions) {
    constexpr size_t count = sizeof(specialisable_comp) / 4;
    ASSERT_GT(count, 5u);
    EXPECT_EQ(specialisable_comp[0], 0x07230203u) << "SPIR-V magic";
    const std::multiset<uint32_t> found = opcodes(specialisable_comp, count);
    for (uint32_t debug : {3u /*OpSource*/, 4u /*OpSourceExtension*/, 5u /*OpName*/, 6u /*OpMemberName*/,
                           7u /*OpString*/, 8u /*OpLine*/}) {
        EXPECT_EQ(found.count(debug), 0u) << "opcode " << debug;
    }
    EXPECT_EQ(found.count(50u), 1u) << "one OpSpecConstant";
    EXPECT_GE(found.count(59u), 3u) << "unoptimised: the local copy stays a variable of its own";
}

class SpecialisableModuleTest : public ShaderTest {};

TEST_F(SpecialisableModuleTest, RunsWithItsConstantSpecialised) {
    const rhitest::WordsComputePipeline program(*device, specialisable_comp, sizeof(specialisable_comp), 1000);
    ASSERT_TRUE(program.ready());
    auto buffer = makeDeviceBuffer(nullptr, 64 * 4, RenderBufferFlag::STORAGE);
    auto set = device->createDescriptorSet(program.setDesc);
    set->setBuffer(0, buffer.get());
    // The 5 shows up in the results: 1000 from the specialised constant, plus 5, plus the index
    // gives 1005 + i, so element 3 must read 1008. The 64 equals the number of words in the
    // buffer.
    const uint32_t constants[2] = {5, 64};
    run([&](RenderCommandList& list) {
        list.setPipeline(program.pipeline.get());
        list.setComputePipelineLayout(program.layout.get());
        list.setComputePushConstants(0, constants);
        list.setComputeDescriptorSet(set.get(), 0);
        list.dispatch(1, 1, 1);
    });
    const std::vector<uint8_t> bytes = readBuffer(buffer.get(), 64 * 4);
    for (uint32_t i = 0; i < 64; i++) {
        uint32_t value;
        // Copying the four bytes avoids reading a byte vector through a uint32_t pointer.
        memcpy(&value, &bytes[i * 4], 4);
        ASSERT_EQ(value, 1005 + i) << i;
    }
}

}  // namespace
}  // namespace shadertest
