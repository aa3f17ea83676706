#include "renderer/shaders/shader_compiler.h"

#include "common/log.h"

#include <cstdio>
#include <cstring>
#include <shaderc/shaderc.hpp>
#include <stdexcept>

namespace VE64 {

struct ShaderCompiler::Impl {
    shaderc::Compiler compiler;
};

namespace {

bool contains(const std::string& profile, const char* text) { return profile.find(text) != std::string::npos; }

// The stage a profile names by its prefix ("vs_6_3" a vertex shader, ...). A
// library profile names none: the source says which with `#pragma shader_stage`.
shaderc_shader_kind kindOf(const std::string& profile) {
    const std::string prefix = profile.substr(0, profile.find('_'));
    if (prefix == "vs") return shaderc_vertex_shader;
    if (prefix == "ps") return shaderc_fragment_shader;
    if (prefix == "cs") return shaderc_compute_shader;
    if (prefix == "gs") return shaderc_geometry_shader;
    if (prefix == "hs") return shaderc_tess_control_shader;
    if (prefix == "ds") return shaderc_tess_evaluation_shader;
    return shaderc_glsl_infer_from_source;
}

// The arguments as shaderc options. "-Qstrip_debug": no debug information (shaderc
// writes none unless asked); "-spirv": the only output; "-fvk-use-dx-layout": HLSL
// packing offsets; "-fvk-invert-y": the flipped vertex y; the target environment
// Vulkan 1.1 with SPIR-V 1.4 by its argument. The ray-tracing extension argument
// has no option: glslang enables what the source uses.
shaderc::CompileOptions optionsFor(const std::vector<std::string>& arguments) {
    shaderc::CompileOptions options;
    options.SetSourceLanguage(shaderc_source_language_hlsl);
    options.SetTargetEnvironment(shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_0);
    for (const std::string& argument : arguments) {
        if (argument == "-fvk-use-dx-layout") {
            options.SetHlslOffsets(true);
        } else if (argument == "-fvk-invert-y") {
            options.SetInvertY(true);
        } else if (argument == "-fspv-target-env=vulkan1.1spirv1.4") {
            options.SetTargetEnvironment(shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_1);
            options.SetTargetSpirv(shaderc_spirv_version_1_4);
        }
    }
    return options;
}

}  // namespace

ShaderCompiler::ShaderCompiler() : impl_(std::make_unique<Impl>()) {
    if (!impl_->compiler.IsValid()) cvlog::log(cvlog::Renderer, "shaderc_compiler_initialize failed.\n");
}

ShaderCompiler::~ShaderCompiler() = default;

std::vector<std::string> ShaderCompiler::arguments(::rhi::RenderShaderFormat format, const std::string& profile) {
    switch (format) {
    case ::rhi::RenderShaderFormat::DXIL: return {"-Qstrip_debug", "-Qstrip_reflect"};
    case ::rhi::RenderShaderFormat::SPIRV:
        if (contains(profile, "vs")) return {"-Qstrip_debug", "-spirv", "-fvk-use-dx-layout", "-fvk-invert-y"};
        if (contains(profile, "lib")) {
            return {"-Qstrip_debug", "-spirv", "-fvk-use-dx-layout", "-fspv-target-env=vulkan1.1spirv1.4",
                    "-fspv-extension=SPV_KHR_ray_tracing"};
        }
        return {"-Qstrip_debug", "-spirv", "-fvk-use-dx-layout"};
    default: return {};
    }
}

void ShaderCompiler::compile(const std::string& source, const std::string& entry, const std::string& profile,
                             ::rhi::RenderShaderFormat format, std::vector<uint8_t>& output) const {
    if (format == ::rhi::RenderShaderFormat::DXIL) {
        cvlog::log(cvlog::Renderer, "DXIL shaders are not compiled on this platform.\n");
        output.clear();
        return;
    }
    if (format != ::rhi::RenderShaderFormat::SPIRV || !impl_->compiler.IsValid()) return;
    const shaderc::CompileOptions options = optionsFor(arguments(format, profile));
    // No include handler is given. The source has a name: shaderc's error printing
    // stops the process on an empty one.
    const shaderc::SpvCompilationResult result = impl_->compiler.CompileGlslToSpv(
        source.data(), source.size(), kindOf(profile), "shader", entry.c_str(), options);
    if (result.GetCompilationStatus() != shaderc_compilation_status_success) {
        throw std::runtime_error("Shader compilation error: " + result.GetErrorMessage());
    }
    const size_t bytes = static_cast<size_t>(result.cend() - result.cbegin()) * 4;
    output.resize(bytes);
    if (bytes != 0) memcpy(output.data(), result.cbegin(), bytes);
}

void ShaderCompiler::link(const std::string&, const std::string&, const std::vector<std::vector<uint8_t>>&,
                          const std::vector<std::string>&, std::vector<uint8_t>& output) const {
    cvlog::log(cvlog::Renderer, "DXIL libraries are not linked on this platform.\n");
    output.clear();
}

}  // namespace VE64
