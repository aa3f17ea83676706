// The shader compiler: the argument set of each format and profile, HLSL compiled
// to SPIR-V that the validator accepts, the error it raises, and the DXIL calls
// this platform does not make.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "renderer/shaders/shader_compiler.h"
#include "tests/renderer/shaders/spirv_modules.h"

namespace {

using VE64::ShaderCompiler;
using rhi::RenderShaderFormat;
using Arguments = std::vector<std::string>;

// Each case holds the complete argument list for one format and profile. The vectors are compared
// whole, so a change in order fails as surely as a missing flag. Among the SPIR-V cases only the
// vertex profile inverts y, and only the library profile names a target environment and the ray
// tracing extension. The DXIL lists are alike for every profile tried, and an unknown format gives
// an empty list.
TEST(ShaderCompiler, ArgumentsFollowTheFormatAndTheProfile) {
    struct Case {
        RenderShaderFormat format;
        const char* profile;
        Arguments arguments;
    };
    const std::vector<Case> cases = {
        {RenderShaderFormat::SPIRV, "vs_6_3", {"-Qstrip_debug", "-spirv", "-fvk-use-dx-layout", "-fvk-invert-y"}},
        {RenderShaderFormat::SPIRV, "lib_6_3",
         {"-Qstrip_debug", "-spirv", "-fvk-use-dx-layout", "-fspv-target-env=vulkan1.1spirv1.4",
          "-fspv-extension=SPV_KHR_ray_tracing"}},
        {RenderShaderFormat::SPIRV, "ps_6_3", {"-Qstrip_debug", "-spirv", "-fvk-use-dx-layout"}},
        {RenderShaderFormat::SPIRV, "cs_6_0", {"-Qstrip_debug", "-spirv", "-fvk-use-dx-layout"}},
        {RenderShaderFormat::DXIL, "vs_6_3", {"-Qstrip_debug", "-Qstrip_reflect"}},
        {RenderShaderFormat::DXIL, "lib_6_3", {"-Qstrip_debug", "-Qstrip_reflect"}},
        {RenderShaderFormat::DXIL, "ps_6_3", {"-Qstrip_debug", "-Qstrip_reflect"}},
        {RenderShaderFormat::UNKNOWN, "ps_6_3", {}},
    };
    // The profile and the format's number go into the message because a failure inside the loop
    // would not otherwise say which case it came from.
    for (const Case& c : cases) {
        EXPECT_EQ(ShaderCompiler::arguments(c.format, c.profile), c.arguments)
            << c.profile << " format " << static_cast<int>(c.format);
    }
}

const char* VertexSource = R"(
struct Output { float4 position : SV_Position; float4 color : COLOR0; };
Output VSMain(float4 position : POSITION, float4 color : COLOR0) {
    Output o;
    o.position = position;
    o.color = color;
    return o;
}
)";

const char* PixelSource = R"(
float4 PSMain(float4 color : COLOR0) : SV_Target0 { return color * 0.5; }
)";

using spirvtest::words;

// Walks a SPIR-V module one instruction at a time, starting after the five-word header. An
// instruction's first word has its length in words in the high 16 bits and its opcode in the low
// 16: 0x0004007F is four words long with opcode 127, so a search for 127 counts it and i moves on
// by 4. A length of zero ends the walk, since i would otherwise stay where it is forever.
size_t countOpcode(const std::vector<uint32_t>& module, uint32_t opcode) {
    size_t count = 0;
    for (size_t i = 5; i < module.size() && (module[i] >> 16) != 0; i += module[i] >> 16) {
        count += (module[i] & 0xFFFF) == opcode;
    }
    return count;
}

TEST(ShaderCompiler, CompilesHlslToValidSpirv) {
    const ShaderCompiler compiler;
    std::vector<uint8_t> vertex, pixel;
    compiler.compile(VertexSource, "VSMain", "vs_6_3", RenderShaderFormat::SPIRV, vertex);
    compiler.compile(PixelSource, "PSMain", "ps_6_3", RenderShaderFormat::SPIRV, pixel);
    const std::vector<uint32_t> vertexWords = words(vertex), pixelWords = words(pixel);
    // These have to be assertions that stop the test: word 1 is read below, and a module no longer
    // than its header would have no instructions to count.
    ASSERT_GT(vertexWords.size(), 5u);
    ASSERT_GT(pixelWords.size(), 5u);
    EXPECT_EQ(spirvtest::validate(vertexWords), "");
    EXPECT_EQ(spirvtest::validate(pixelWords), "");
    // Word 1 of the header is the version, with the major number in bits 16 to 23 and the minor in
    // bits 8 to 15, so 0x00010000 reads as 1.0.
    EXPECT_EQ(vertexWords[1], 0x00010000u) << "Vulkan 1.0's SPIR-V";
    // The vertex profile inverts y: the position's y is negated on the way out.
    constexpr uint32_t OpFNegate = 127;
    // Neither source negates anything itself, so the single negation in the vertex module comes
    // from the invert-y argument, and the pixel module, compiled without that argument, has none.
    EXPECT_EQ(countOpcode(vertexWords, OpFNegate), 1u);
    EXPECT_EQ(countOpcode(pixelWords, OpFNegate), 0u);
}

TEST(ShaderCompiler, RaisesTheCompilersErrorText) {
    const ShaderCompiler compiler;
    // Filled beforehand so that a failing compile which cleared or overwrote the vector would be
    // noticed by the last check.
    std::vector<uint8_t> output = {1, 2, 3, 4};
    try {
        compiler.compile("float4 PSMain() : SV_Target0 { return undeclared; }", "PSMain", "ps_6_3",
                         RenderShaderFormat::SPIRV, output);
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(text.rfind("Shader compilation error: ", 0), 0u) << text;
        EXPECT_NE(text.find("undeclared"), std::string::npos) << text;
    }
    EXPECT_EQ(output, (std::vector<uint8_t>{1, 2, 3, 4})) << "the output stays as it was";
}

// Unlike a failed SPIR-V compile, which throws and keeps the output, the DXIL calls return
// normally, print one line to stderr and empty the output. Callers therefore have to look at the
// output to learn that nothing was made.
TEST(ShaderCompiler, DxilCompilesAndLinksLeaveTheOutputEmpty) {
    const ShaderCompiler compiler;
    std::vector<uint8_t> output = {1, 2, 3, 4};
    testing::internal::CaptureStderr();
    compiler.compile(PixelSource, "PSMain", "lib_6_3", RenderShaderFormat::DXIL, output);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv-dl] DXIL shaders are not compiled on this platform.\n");
    EXPECT_TRUE(output.empty());
    // Filled again because the compile above has just emptied it; without this the check after the
    // link would pass even if link never touched the vector.
    output = {1, 2, 3, 4};
    testing::internal::CaptureStderr();
    compiler.link("VSMain", "vs_6_3", {{1, 2, 3, 4}}, {"library"}, output);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv-dl] DXIL libraries are not linked on this platform.\n");
    EXPECT_TRUE(output.empty());
}

}  // namespace
