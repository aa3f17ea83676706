#pragma once
// SPIR-V modules made by the tests: assembled from SPIR-V text or compiled from GLSL
// with shaderc (the library behind glslc) and stripped of debug instructions as the
// build strips the specialisable modules, and checked by the SPIR-V validator.
#include <cstdint>
#include <string>
#include <vector>

namespace spirvtest {

// A compute module around `declarations` (types and constants after %2 void, %3 the
// function type and %4 the 32-bit unsigned integer) and `body` (the instructions of
// main's first block after its label, %10); `annotations` come after the execution
// mode, where decorations go. main is %1.
std::string computeModule(const std::string& declarations, const std::string& body = "OpReturn",
                          const std::string& annotations = "");

// Assembles SPIR-V text with its numeric ids kept; fails the test on an error.
std::vector<uint32_t> assemble(const std::string& text);

enum class Stage { Vertex, Fragment, Compute };
// Compiles GLSL for Vulkan 1.2, unoptimised unless `optimize`, without debug
// instructions; fails the test on an error.
std::vector<uint32_t> compileGlsl(const std::string& source, Stage stage, bool optimize = false);

// The validator's verdict for Vulkan 1.2: empty when valid, else its messages.
std::string validate(const std::vector<uint32_t>& words);
std::string validate(const void* data, size_t size);

// The renderer's ten specialisable raster modules.
struct RasterModule {
    const char* name;
    const uint32_t* words;
    size_t size;  // in bytes
};
const std::vector<RasterModule>& rasterModules();

// A module with its functions inlined into the entry point and each local stored
// once replaced by the stored value (spirv-opt's merge-return, exhaustive inlining,
// dead-function, single-store and insert-extract passes): the specialisation
// constants then reach the branches they decide without loads between.
std::vector<uint32_t> inlineForSpecialisation(const uint32_t* words, size_t size);

// The words of a module held as bytes (a whole number of words).
std::vector<uint32_t> words(const std::vector<uint8_t>& bytes);

}  // namespace spirvtest
