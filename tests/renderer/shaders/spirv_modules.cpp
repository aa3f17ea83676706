#include "tests/renderer/shaders/spirv_modules.h"

#include <gtest/gtest.h>
#include <shaderc/shaderc.hpp>
#include <spirv-tools/libspirv.hpp>
#include <spirv-tools/optimizer.hpp>

namespace spirvtest {

std::vector<uint32_t> assemble(const std::string& text) {
    spvtools::SpirvTools tools(SPV_ENV_UNIVERSAL_1_6);
    std::string messages;
    tools.SetMessageConsumer([&](spv_message_level_t, const char*, const spv_position_t& position,
                                 const char* message) {
        messages += std::to_string(position.line) + ": " + message + "\n";
    });
    std::vector<uint32_t> words;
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
    return valid ? std::string() : (messages.empty() ? std::string("invalid") : messages);
}

std::string validate(const std::vector<uint32_t>& words) { return validate(words.data(), words.size() * 4); }

}  // namespace spirvtest
