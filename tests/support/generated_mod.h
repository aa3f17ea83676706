#pragma once
// The C-text reference for translated mod code: a compiler context becomes one
// C unit of generated functions (vuderuile_function's C entry), which the host
// compiler builds into a shared object against services/generated_code.h; its
// functions are registered with the runtime's lookup and run on an RDRAM fixture.
// Beside it, the oracle: MIPS code linked into a small harness without a C
// library and run under qemu (o32 with FR = 0, or n32 on an R4000 with FR = 1).

#include "modcompiler/decode/context.h"
#include "runtime/vuderu_context.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cvtest {

// The events that generated code raised (this program's vuderu_trigger_event), in order.
std::vector<uint32_t>& triggered_events();

// The C unit for every function of `context`: the header, the section table (each
// section at its link address) and base event index, prototypes of the functions
// and of the names calls reach (imports, game routines, static functions),
// `definitions` (the test's own imports), the function texts and a table of
// (vram, name, function).
bool write_generated_unit(const N64Vuderu::Context& context, uint32_t base_event_index,
                          const std::string& definitions, std::string& unit, std::string& error);

// Builds `unit` with the host compiler into a shared object, loads it and registers
// each function at its vram with the runtime's lookup.
class GeneratedMod {
public:
    bool build(const std::string& unit, const std::filesystem::path& dir, std::string& error);
    ~GeneratedMod();
    vuderu_func* function(const std::string& name) const;
    const std::map<std::string, uint32_t>& vrams() const { return vrams_; }

private:
    void* handle_ = nullptr;
    std::map<std::string, vuderu_func*> functions_;
    std::map<std::string, uint32_t> vrams_;
};

// RDRAM for generated code: 16 MiB standing for 0x80000000, words in host order.
struct RdramFixture {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(16u << 20);
    uint8_t* base() { return bytes.data(); }
    // Big-endian image bytes placed at `vram`.
    void place_image(uint32_t vram, const std::vector<uint8_t>& image);
    void write_byte(uint32_t vram, uint8_t value) { bytes[((vram - 0x80000000u) ^ 3u)] = value; }
    uint8_t read_byte(uint32_t vram) const { return bytes[((vram - 0x80000000u) ^ 3u)]; }
};

// A fresh register file: FR as given, sp at 0x80F00000, everything else 0.
void init_context(vuderu_context& ctx, bool fr);

// Compiles `mod_source` (MIPS flags: the mod flags for o32, their n32 form for n32)
// and `harness_source` (which defines __start and writes its results to standard
// output), links them without a C library and runs them under qemu. The bytes the
// program wrote, or false with the reason.
enum class MipsAbi { O32, N32 };
// The program stays in `dir` as "oracle".
bool run_oracle(const std::string& mod_source, const std::string& harness_source, MipsAbi abi,
                const std::vector<std::string>& extra_flags, const std::filesystem::path& dir, std::string& output,
                std::string& error);

// The flags for each ABI (o32: the mod flags).
std::vector<std::string> mips_flags(MipsAbi abi);

// The harness's system calls: `cv_write(buffer, size)` and `cv_exit(status)`.
std::string harness_prelude(MipsAbi abi);

}  // namespace cvtest
