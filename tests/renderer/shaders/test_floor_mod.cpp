// The raster programs' floor modulo on the device against integer arithmetic:
// texel wrapping and mirroring depend on it being exact for every coordinate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "floor_mod_comp.spv.h"
#include "tests/renderer/rhi/words_compute_pipeline.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace floor_mod_test {

namespace RenderBufferFlag = rhi::RenderBufferFlag;
using rhi::RenderCommandList;

// The remainder in C++ takes the sign of p, so adding m and reducing again brings it into 0..m-1:
// for -17 and 3 it goes -2, 1, 1. The period m must be positive, and 64 bits keep the addition
// from overflowing.
int32_t expectedMod(int32_t p, int32_t m) { return int32_t(((int64_t(p) % m) + m) % m); }

class FloorModTest : public shadertest::ShaderTest {};

TEST_F(FloorModTest, MatchesIntegerArithmeticForEveryRange) {
    // The fixed pairs cover exact multiples and their neighbours on both sides of zero, the ends
    // of the 32-bit range, and values around 16777216, above which a 32-bit float cannot hold
    // every integer.
    std::vector<std::pair<int32_t, int32_t>> pairs = {
        {0, 1},           {5, 1},          {-7, 1},        {INT32_MAX, 1},  {INT32_MIN, 1},   {0, 32},
        {31, 32},         {32, 32},        {-1, 32},       {-32, 32},       {-33, 32},        {17, 3},
        {-17, 3},         {18, 3},         {-18, 3},       {1000, 7},       {-1000, 7},       {16777215, 16},
        {16777216, 3},    {16777217, 3},   {-16777217, 3}, {33554431, 5},   {INT32_MAX, 2},   {INT32_MIN, 2},
        {INT32_MAX, 3},   {INT32_MIN, 3},  {INT32_MAX, 383}, {INT32_MIN, 385}, {INT32_MAX, 65535},
        {INT32_MIN, 65537}, {-2147483000, 1000000007}, {2147483000, 1073741823}, {-1073741824, 1073741823},
    };
    // Random coordinates of every size against periods of texture and mask sizes,
    // odd ones and very large ones.
    std::mt19937 random(143);
    const int32_t periods[] = {2, 3, 7, 16, 31, 64, 100, 1023, 4096, 65535, 1 << 20, 12345677, (1 << 30) - 1};
    for (int i = 0; i < 6000; i++) {
        const int shift = int(random() % 32);
        // Shifting by 0 to 31 bits spreads the sizes evenly, where unshifted values would nearly
        // all be huge. The shift keeps the sign, so a shift of 31 leaves 0 or -1.
        const int32_t p = int32_t(random()) >> shift;
        pairs.emplace_back(p, periods[random() % std::size(periods)]);
    }
    const rhitest::WordsComputePipeline program(*device, floor_mod_comp, sizeof(floor_mod_comp), 0);
    ASSERT_TRUE(program.ready());
    std::vector<int32_t> words;
    // Each pair takes two words, p and then m, and the result is later read from the place of p.
    for (const auto& [p, m] : pairs) words.insert(words.end(), {p, m});
    const uint64_t bytes = words.size() * 4;
    auto buffer = makeDeviceBuffer(words.data(), bytes, RenderBufferFlag::STORAGE);
    auto set = device->createDescriptorSet(program.setDesc);
    set->setBuffer(0, buffer.get());
    const uint32_t constants[2] = {0, uint32_t(pairs.size())};
    run([&](RenderCommandList& list) {
        list.setPipeline(program.pipeline.get());
        list.setComputePipelineLayout(program.layout.get());
        list.setComputePushConstants(0, constants);
        list.setComputeDescriptorSet(set.get(), 0);
        // Rounding up covers the last partial group of 64: the 33 fixed and 6000 random pairs need
        // 95 groups.
        list.dispatch(uint32_t((pairs.size() + 63) / 64), 1, 1);
    });
    const std::vector<uint8_t> result = readBuffer(buffer.get(), bytes);
    int mismatches = 0;
    for (size_t i = 0; i < pairs.size(); i++) {
        int32_t got;
        std::memcpy(&got, &result[i * 8], 4);
        const auto [p, m] = pairs[i];
        // Every mismatch is counted, but only the first eight are printed, so a broken program
        // does not flood the log.
        if (got != expectedMod(p, m) && ++mismatches <= 8) {
            ADD_FAILURE() << p << " mod " << m << ": device " << got << ", expected " << expectedMod(p, m);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace floor_mod_test
