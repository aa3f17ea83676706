#pragma once
// The renderer's shader compiler: HLSL text to SPIR-V through shaderc (the library
// behind glslc, glslang inside), with the argument set of the target profile mapped
// to shaderc's options. DXIL and linking of DXIL libraries belong to Direct3D 12,
// which this platform does not build: they print one line and leave the output
// empty. Nothing in the renderer compiles text at run time on Vulkan; the raster
// shader cache makes one compiler, shared by its workers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "renderer/rhi/render_types.h"

namespace VE64 {

class ShaderCompiler {
public:
    ShaderCompiler();
    ~ShaderCompiler();
    ShaderCompiler(const ShaderCompiler&) = delete;
    ShaderCompiler& operator=(const ShaderCompiler&) = delete;

    // The compiler's arguments for a format and a target profile ("vs_6_3",
    // "ps_6_3", "lib_6_3", ...): a profile contains a text when it occurs anywhere
    // in its name. Empty for a format that is neither DXIL nor SPIR-V.
    static std::vector<std::string> arguments(::rhi::RenderShaderFormat format, const std::string& profile);

    // Compiles HLSL `source` for `entry` and `profile` into `output` (SPIR-V words
    // as bytes). Raises std::runtime_error "Shader compilation error: " + the
    // compiler's text on a compile failure; `output` then stays as it was.
    void compile(const std::string& source, const std::string& entry, const std::string& profile,
                 ::rhi::RenderShaderFormat format, std::vector<uint8_t>& output) const;

    // Linking DXIL libraries: not on this platform; one line, `output` left empty.
    void link(const std::string& entry, const std::string& profile, const std::vector<std::vector<uint8_t>>& libraries,
              const std::vector<std::string>& names, std::vector<uint8_t>& output) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace VE64
