#pragma once
// SPIR-V modules made by the tests: assembled from SPIR-V text or compiled from GLSL
// with shaderc (the library behind glslc) and stripped of debug instructions as the
// build strips the specialisable modules, and checked by the SPIR-V validator.
#include <cstdint>
#include <string>
#include <vector>

namespace spirvtest {

// Assembles SPIR-V text with its numeric ids kept; fails the test on an error.
std::vector<uint32_t> assemble(const std::string& text);

enum class Stage { Vertex, Fragment, Compute };
// Compiles GLSL for Vulkan 1.2, unoptimised unless `optimize`, without debug
// instructions; fails the test on an error.
std::vector<uint32_t> compileGlsl(const std::string& source, Stage stage, bool optimize = false);

// The validator's verdict for Vulkan 1.2: empty when valid, else its messages.
std::string validate(const std::vector<uint32_t>& words);
std::string validate(const void* data, size_t size);

}  // namespace spirvtest
