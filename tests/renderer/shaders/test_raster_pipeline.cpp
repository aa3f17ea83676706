// The raster pipelines' set-up without a GPU: the switches a draw state implies,
// the pipeline description, the uber threads' job order, the program each device
// gets, and the descriptor-indexing programs checked by spirv-val.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "renderer/shaders/raster_pipeline.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "tests/support/ends_with_test_program.h"

namespace {

using VE64::RasterPipelineSetup;
using VE64::RenderParams;

// The cycle type sits in omH from bit 20 up: 0 is one-cycle, 1 two-cycle, 2 copy and 3 fill.
// Fields not set here keep the defaults of RenderParams.
RenderParams params(uint32_t cycle, uint32_t omL, uint32_t flags = 0) {
    RenderParams p;
    p.omH = cycle << 20;
    p.omL = omL;
    p.flags = flags;
    return p;
}

// Packs the blender selectors into the upper half of omL, with the two cycles interleaved: P at
// bits 30 and 28, A at 26 and 24, M at 22 and 20, B at 18 and 16. Selectors are not masked, so
// each must be 0 to 3 or it spills into its neighbour. For example, blender(1, 3, 0, 0) is
// 0x4C000000. The low 16 bits stay free for the other switches.
uint32_t blender(uint32_t P0, uint32_t A0, uint32_t M0, uint32_t B0, uint32_t P1 = 0, uint32_t A1 = 0,
                 uint32_t M1 = 0, uint32_t B1 = 0) {
    return P0 << 30 | A0 << 26 | M0 << 22 | B0 << 18 | P1 << 28 | A1 << 24 | M1 << 20 | B1 << 16;
}

TEST(RasterSwitches, FollowTheDrawState) {
    struct Row {
        const char* name;
        RenderParams p;
        bool memoryBlend, cullFront, depthCompare, depthUpdate, alphaAdd, depthClipOff, highColor;
    };
    const uint32_t force = 1u << 14;
    // In omL, 16 asks for depth compare and 32 for depth update. Flag 4 culls front faces, except
    // in copy mode. Selector 1 in P or M means memory. With the force bit, memory in P with A = 3
    // needs no blending because its factor is zero, and memory in M needs none when B = 3. Without
    // the force bit, the same P and A do turn blending on.
    const Row rows[] = {
        {"copy mode drops blend, cull and depth", params(2, 16 | 32 | 256 | force | blender(0, 0, 1, 1), 2 | 4 | 1u << 29),
         false, false, false, false, true, true, true},
        {"depth update without compare", params(0, 32), false, false, false, true, false, false, false},
        {"decal compare: no depth test", params(0, 16 | 3u << 10), false, false, false, false, false, false, false},
        {"depth compare", params(0, 16, 4), false, true, true, false, false, false, false},
        {"one-cycle short test", params(0, blender(1, 3, 0, 0)), true, false, false, false, false, false, false},
        {"one-cycle force blend, P = memory, A = 0", params(0, force | blender(1, 3, 0, 0)), false, false, false,
         false, false, false, false},
        {"one-cycle force blend, M = memory", params(0, force | blender(0, 0, 1, 1)), true, false, false, false,
         false, false, false},
        {"one-cycle force blend, M = memory, B = 0 factor", params(0, force | blender(0, 0, 1, 3)), false, false,
         false, false, false, false, false},
        {"two-cycle: cycle 0 decides", params(1, blender(1, 0, 0, 0, 0, 0, 0, 0)), true, false, false, false, false,
         false, false},
        {"two-cycle: cycle 1 short test", params(1, blender(0, 0, 0, 0, 1, 3, 0, 0)), true, false, false, false,
         false, false, false},
        {"fill mode never blends", params(3, force | blender(1, 0, 1, 0, 1, 0, 1, 0)), false, false, false, false,
         false, false, false},
    };
    for (const Row& row : rows) {
        // Eleven rows share these checks, so the row's name is what tells a failure apart.
        SCOPED_TRACE(row.name);
        // A new setup for each row, so a switch set by one row can't leak into the next.
        RasterPipelineSetup setup;
        VE64::deriveRasterSwitches(row.p, setup);
        EXPECT_EQ(setup.memoryBlend, row.memoryBlend);
        EXPECT_EQ(setup.cullFront, row.cullFront);
        EXPECT_EQ(setup.depthCompare, row.depthCompare);
        EXPECT_EQ(setup.depthUpdate, row.depthUpdate);
        EXPECT_EQ(setup.alphaAdd, row.alphaAdd);
        EXPECT_EQ(setup.depthClipOff, row.depthClipOff);
        EXPECT_EQ(setup.highColor, row.highColor);
    }
}

TEST(RasterPipelineDesc, BlendDepthAndTargets) {
    RasterPipelineSetup setup;
    setup.memoryBlend = true;
    setup.alphaAdd = true;
    setup.highColor = true;
    setup.depthUpdate = true;
    setup.cullFront = true;
    setup.depthClipOff = true;
    rhi::RenderGraphicsPipelineDesc desc = VE64::rasterPipelineDesc(setup);
    const rhi::RenderBlendDesc& blend = desc.renderTargetBlend[0];
    EXPECT_TRUE(blend.blendEnabled);
    // Dual-source blending: the factor is the alpha of the pixel shader's second output. With 0.25
    // there, the result is a quarter of the new colour and three quarters of the target.
    EXPECT_EQ(blend.srcBlend, rhi::RenderBlend::SRC1_ALPHA);
    EXPECT_EQ(blend.dstBlend, rhi::RenderBlend::INV_SRC1_ALPHA);
    // With alphaAdd the alpha channel has its own factors and sums source and target, while the
    // colour still follows memoryBlend.
    EXPECT_EQ(blend.srcBlendAlpha, rhi::RenderBlend::ONE);
    EXPECT_EQ(blend.dstBlendAlpha, rhi::RenderBlend::ONE);
    EXPECT_EQ(desc.renderTargetFormat[0], rhi::RenderFormat::R16G16B16A16_UNORM);
    EXPECT_EQ(desc.depthTargetFormat, rhi::RenderFormat::D32_FLOAT);
    EXPECT_TRUE(desc.depthEnabled);
    EXPECT_TRUE(desc.depthWriteEnabled);
    // Depth is written only while the depth test is enabled. An update without a compare therefore
    // keeps the test on with a function that passes everything.
    EXPECT_EQ(desc.depthFunction, rhi::RenderComparisonFunction::ALWAYS);
    EXPECT_FALSE(desc.depthClipEnabled);
    EXPECT_EQ(desc.cullMode, rhi::RenderCullMode::FRONT);
    EXPECT_EQ(desc.frontFace, rhi::RenderFrontFace::CLOCKWISE);
    EXPECT_EQ(desc.inputSlotsCount, 3u);
    EXPECT_EQ(desc.inputSlots[1].stride, 8u);
    EXPECT_STREQ(desc.inputElements[2].semanticName, "COLOR");

    RasterPipelineSetup plain;
    plain.depthCompare = true;
    desc = VE64::rasterPipelineDesc(plain);
    EXPECT_FALSE(desc.renderTargetBlend[0].blendEnabled);
    EXPECT_EQ(desc.renderTargetBlend[0].dstBlend, rhi::RenderBlend::ZERO);
    EXPECT_EQ(desc.renderTargetFormat[0], rhi::RenderFormat::R8G8B8A8_UNORM);
    // A compare without an update is the opposite case: the test rejects pixels, but the depth
    // target stays unchanged.
    EXPECT_EQ(desc.depthFunction, rhi::RenderComparisonFunction::LESS);
    EXPECT_FALSE(desc.depthWriteEnabled);
    EXPECT_TRUE(desc.depthClipEnabled);

    plain.depthCompare = false;
    plain.alphaAdd = true;
    desc = VE64::rasterPipelineDesc(plain);
    // With neither compare nor update the depth test is off altogether.
    EXPECT_FALSE(desc.depthEnabled);
    EXPECT_TRUE(desc.renderTargetBlend[0].blendEnabled);
    // alphaAdd alone has to enable blending for the alpha channel. Factors of one and zero then
    // make the colour come out as if blending were off.
    EXPECT_EQ(desc.renderTargetBlend[0].srcBlend, rhi::RenderBlend::ONE);
    EXPECT_EQ(desc.renderTargetBlend[0].dstBlend, rhi::RenderBlend::ZERO);
}

TEST(RasterShaderUber, JobOrderSpreadsPipelinesRoundRobin) {
    using Order = std::vector<std::vector<uint32_t>>;
    EXPECT_EQ(VE64::RasterShaderUber::jobOrder(1), (Order{{0, 1, 2, 3, 4, 5, 6, 7}}));
    // With n threads, thread t takes jobs t, t + n, t + 2n and so on below 8. Here thread 2 stops
    // at 5 because 8 is out of range.
    EXPECT_EQ(VE64::RasterShaderUber::jobOrder(3), (Order{{0, 3, 6}, {1, 4, 7}, {2, 5}}));
    // More threads than pipelines yields only eight lists, so no thread is started with nothing to
    // do.
    EXPECT_EQ(VE64::RasterShaderUber::jobOrder(12).size(), 8u);
    // The switches act as bits of the index: the first and last set give 4 + 1 = 5.
    EXPECT_EQ(VE64::RasterShaderUber::pipelineIndex(true, false, true), 5u);
}

TEST(RasterShaderUber, ProgramFollowsDescriptorIndexing) {
    rhi::RenderDeviceCapabilities capabilities;
    capabilities.descriptorIndexing = true;
    const VE64::TextureArrayForm boundless = VE64::TextureArrayDescriptorSet::formFor(capabilities);
    capabilities.descriptorIndexing = false;
    const VE64::TextureArrayForm limited = VE64::TextureArrayDescriptorSet::formFor(capabilities);
    using VE64::RasterShaderUber;
    // Programs are told apart by the address of their words, not by content, so equal arguments
    // must yield the very same array.
    EXPECT_EQ(RasterShaderUber::pixelProgram(boundless, 1).words, RasterShaderUber::pixelProgram(boundless, 1).words);
    EXPECT_NE(RasterShaderUber::pixelProgram(boundless, 1).words, RasterShaderUber::pixelProgram(limited, 1).words);
    EXPECT_NE(RasterShaderUber::pixelProgram(boundless, 4).words, RasterShaderUber::pixelProgram(boundless, 1).words);
    // Counts above one share a program: 8 and 2 get the same words, while the line above shows
    // that 4 and 1 differ.
    EXPECT_EQ(RasterShaderUber::pixelProgram(limited, 8).words, RasterShaderUber::pixelProgram(limited, 2).words);
    EXPECT_NE(std::string(RasterShaderUber::pixelProgram(boundless, 1).name).find("indexed"), std::string::npos);
    EXPECT_EQ(std::string(RasterShaderUber::pixelProgram(limited, 1).name).find("indexed"), std::string::npos);
}

// Runs spirv-val on a program; its exit status, or -1 when it cannot run.
int validate(const VE64::RasterProgram& program) {
    // A writable array, because mkstemp replaces the X characters in place and the finished name
    // is used below.
    char path[] = "/tmp/cv-raster-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -1;
    const ssize_t written = write(fd, program.words, program.size);
    close(fd);
    if (written != ssize_t(program.size)) return -1;
    // execvp takes pointers to non-const characters, so the arguments are arrays and not literals.
    // The null pointer ends the list.
    char tool[] = "spirv-val", env[] = "--target-env", version[] = "vulkan1.2";
    char* argv[] = {tool, env, version, path, nullptr};
    // Ended with the test program, however that ends.
    const pid_t parent = getpid();
    // The parent's id is read before the fork, since getpid in the child would return the child's
    // own.
    const pid_t pid = fork();
    if (pid == 0) {
        if (cvtest::end_with_test_program(parent)) execvp(tool, argv);
        // Reached when execvp fails, because on success it does not return. A missing tool thus
        // shows up as 127. _exit skips the exit handlers and buffered output inherited from the
        // test program.
        _exit(127);
    }
    if (pid < 0) {
        unlink(path);
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Removed only after the wait, because the child opens the file by its name.
    unlink(path);
    // The exit status has a meaning only after a normal exit, so a validator killed by a signal
    // counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lavapipe has no descriptor indexing, so these programs never run here: the
// validator checks them instead.
TEST(RasterShaderUber, DescriptorIndexingProgramsValidate) {
    using VE64::RasterShaderUber;
    const auto boundless = VE64::TextureArrayForm::Boundless;
    const VE64::RasterProgram programs[] = {
        RasterShaderUber::pixelProgram(boundless, 1),
        RasterShaderUber::pixelProgram(boundless, 4),
        RasterShaderUber::specialisablePixelProgram(false, boundless, 1),
        RasterShaderUber::specialisablePixelProgram(false, boundless, 2),
        RasterShaderUber::specialisablePixelProgram(true, boundless, 1),
        RasterShaderUber::specialisablePixelProgram(true, boundless, 2),
        RasterShaderUber::vertexProgram(),
        RasterShaderUber::postBlendProgram(0),
    };
    for (const VE64::RasterProgram& program : programs) {
        SCOPED_TRACE(program.name);
        // Sizes are in bytes, and a SPIR-V header alone is five words, or 20 bytes. Stopping here
        // also keeps the next line from reading an empty program.
        ASSERT_GT(program.size, 20u);
        // The SPIR-V magic number, which also shows that the words are in the host's byte order.
        EXPECT_EQ(program.words[0], 0x07230203u);
        EXPECT_EQ(validate(program), 0);
    }
    // The check can fail: a module cut short is refused.
    VE64::RasterProgram cut = programs[0];
    // Only the copy's size changes; its words are still those of the first program. 64 bytes are
    // 16 words, the header and eleven more.
    cut.size = 64;
    // Every nonzero result passes, including a validator that could not start. The zeros expected
    // in the loop above are what show that it runs.
    EXPECT_NE(validate(cut), 0);
}

}  // namespace
