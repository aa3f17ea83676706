/*
 * Modules are built here from assembly text or GLSL, checked, and prepared for tests that work on
 * specialisation constants. The assembler, compiler and optimiser paths report trouble as
 * non-fatal test failures and still return a vector, so a test runs on unless it checks the
 * result. validate instead returns its verdict as text, which lets a test expect an invalid
 * module. Sizes given with raw pointers are in bytes and are divided by four where the SPIR-V
 * tools want words.
 */
#include "tests/renderer/shaders/spirv_modules.h"

#include "raster_spec_flat_ps_frag.spv.h"
#include "raster_spec_flat_ps_ms_frag.spv.h"
#include "raster_spec_flat_vs_vert.spv.h"
#include "raster_spec_indexed_flat_ps_frag.spv.h"
#include "raster_spec_indexed_flat_ps_ms_frag.spv.h"
#include "raster_spec_indexed_ps_frag.spv.h"
#include "raster_spec_indexed_ps_ms_frag.spv.h"
#include "raster_spec_ps_frag.spv.h"
#include "raster_spec_ps_ms_frag.spv.h"
#include "raster_spec_vs_vert.spv.h"

#include <cstring>
#include <gtest/gtest.h>
#include <shaderc/shaderc.hpp>
#include <spirv-tools/libspirv.hpp>
#include <spirv-tools/optimizer.hpp>

namespace spirvtest {

// SPIR-V fixes the order of these sections, so annotations must come before the types and the
// declarations before the function. Ids 1 to 4 and 10 are taken, and body has to end with a
// terminator such as OpReturn because nothing is added before OpFunctionEnd.
std::string computeModule(const std::string& declarations, const std::string& body, const std::string& annotations) {
    return "OpCapability Shader\n"
           "OpMemoryModel Logical GLSL450\n"
           "OpEntryPoint GLCompute %1 \"main\"\n"
           "OpExecutionMode %1 LocalSize 1 1 1\n" +
           annotations +
           "\n%2 = OpTypeVoid\n"
           "%3 = OpTypeFunction %2\n"
           "%4 = OpTypeInt 32 0\n" +
           declarations +
           "\n%1 = OpFunction %2 None %3\n"
           "%10 = OpLabel\n" +
           body + "\nOpFunctionEnd\n";
}

std::vector<uint32_t> assemble(const std::string& text) {
    spvtools::SpirvTools tools(SPV_ENV_UNIVERSAL_1_5);
    std::string messages;
    tools.SetMessageConsumer([&](spv_message_level_t, const char*, const spv_position_t& position,
                                 const char* message) {
        messages += std::to_string(position.line) + ": " + message + "\n";
    });
    std::vector<uint32_t> words;
    // Keeping the numeric ids means that %10 in the text is id 10 in the binary, so a test can
    // look up instructions by the numbers it wrote.
    if (!tools.Assemble(text, &words, SPV_TEXT_TO_BINARY_OPTION_PRESERVE_NUMERIC_IDS)) {
        ADD_FAILURE() << "assembly failed:\n" << messages << text;
        return {};
    }
    return words;
}

std::vector<uint32_t> compileGlsl(const std::string& source, Stage stage, bool optimize) {
    shaderc::Compiler compiler;
    shaderc::CompileOptions options;
    options.SetTargetEnvironment(shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_2);
    options.SetOptimizationLevel(optimize ? shaderc_optimization_level_performance
                                          : shaderc_optimization_level_zero);
    // Any stage other than vertex or fragment is compiled as compute.
    const shaderc_shader_kind kind = stage == Stage::Vertex     ? shaderc_glsl_vertex_shader
                                     : stage == Stage::Fragment ? shaderc_glsl_fragment_shader
                                                                : shaderc_glsl_compute_shader;
    const shaderc::SpvCompilationResult result =
        compiler.CompileGlslToSpv(source, kind, "test.glsl", "main", options);
    if (result.GetCompilationStatus() != shaderc_compilation_status_success) {
        ADD_FAILURE() << "GLSL compilation failed:\n" << result.GetErrorMessage() << source;
        return {};
    }
    std::vector<uint32_t> words(result.cbegin(), result.cend());
    spvtools::Optimizer strip(SPV_ENV_VULKAN_1_2);
    // Names and line records go away here, leaving the instructions that affect execution.
    strip.RegisterPass(spvtools::CreateStripDebugInfoPass());
    std::vector<uint32_t> stripped;
    if (!strip.Run(words.data(), words.size(), &stripped)) {
        ADD_FAILURE() << "stripping debug instructions failed";
        return {};
    }
    return stripped;
}

std::string validate(const void* data, size_t size) {
    spvtools::SpirvTools tools(SPV_ENV_VULKAN_1_2);
    std::string messages;
    tools.SetMessageConsumer([&](spv_message_level_t, const char*, const spv_position_t& position,
                                 const char* message) {
        messages += "word " + std::to_string(position.index) + ": " + message + "\n";
    });
    const bool valid = tools.Validate(static_cast<const uint32_t*>(data), size / 4);
    // An empty string means valid, so a rejection that came without a message needs some text of
    // its own.
    return valid ? std::string() : (messages.empty() ? std::string("invalid") : messages);
}

std::string validate(const std::vector<uint32_t>& words) { return validate(words.data(), words.size() * 4); }

std::vector<uint32_t> inlineForSpecialisation(const uint32_t* words, size_t size) {
    spvtools::Optimizer optimizer(SPV_ENV_VULKAN_1_2);
    // The order matters. Merging returns first lets the inliner take functions that return early,
    // inlining leaves their originals without callers for the next pass to delete, and only then
    // do the stores and loads of former parameters sit in one function where the last two passes
    // can remove them.
    optimizer.RegisterPass(spvtools::CreateMergeReturnPass())
        .RegisterPass(spvtools::CreateInlineExhaustivePass())
        .RegisterPass(spvtools::CreateEliminateDeadFunctionsPass())
        .RegisterPass(spvtools::CreateLocalSingleStoreElimPass())
        .RegisterPass(spvtools::CreateInsertExtractElimPass());
    std::vector<uint32_t> out;
    // A failed run is recorded without stopping, and the caller still receives whatever out holds.
    if (!optimizer.Run(words, size / 4, &out)) ADD_FAILURE() << "inlining failed";
    return out;
}

// The macro needs the array itself: sizeof then gives the module's size in bytes, where a pointer
// would give only the pointer's size.
#define CV_RASTER_MODULE(symbol) RasterModule{#symbol, symbol, sizeof(symbol)}
const std::vector<RasterModule>& rasterModules() {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const std::vector<RasterModule> modules = {
        CV_RASTER_MODULE(raster_spec_vs_vert),
        CV_RASTER_MODULE(raster_spec_flat_vs_vert),
        CV_RASTER_MODULE(raster_spec_ps_frag),
        CV_RASTER_MODULE(raster_spec_ps_ms_frag),
        CV_RASTER_MODULE(raster_spec_flat_ps_frag),
        CV_RASTER_MODULE(raster_spec_flat_ps_ms_frag),
        CV_RASTER_MODULE(raster_spec_indexed_ps_frag),
        CV_RASTER_MODULE(raster_spec_indexed_ps_ms_frag),
        CV_RASTER_MODULE(raster_spec_indexed_flat_ps_frag),
        CV_RASTER_MODULE(raster_spec_indexed_flat_ps_ms_frag),
    };
    return modules;
}
#undef CV_RASTER_MODULE

std::vector<uint32_t> words(const std::vector<uint8_t>& bytes) {
    // Bytes beyond the last whole word are dropped: 10 bytes give 2 words. Copying, instead of
    // casting the pointer, avoids any demand on the alignment of the bytes.
    std::vector<uint32_t> out(bytes.size() / 4);
    if (!out.empty()) memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

}  // namespace spirvtest
