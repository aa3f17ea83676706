// A mod's code under libFuzzer, along the path a game start takes: the input's
// first 4 bytes (little endian) give the symbol file's length, the symbol file
// follows and the rest is the mod's binary. The registry's loader reads both
// from the mod's files, parses them, places the sections in RDRAM and applies
// the relocations; then the live generator translates every function (the
// analysis with it), and the C generator writes each one's text. Nothing runs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "modcompiler/translate.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/rdram_window.h"
#include "tests/fuzz/fuzz_sources.h"

namespace {

using vuderu::mods::CodeModLoadError;

constexpr uint32_t kLoadAddress = 0x81000000u;

// The two code files of the mod, from the input.
class InputFiles final : public vuderu::mods::ModFileHandle {
public:
    InputFiles(std::span<const uint8_t> symbols, std::span<const uint8_t> binary)
        : symbols_(symbols.begin(), symbols.end()), binary_(binary.begin(), binary.end()) {}
    std::vector<uint8_t> read_file(const std::string& path, bool& exists, uint64_t max_size) override {
        exists = path == "mod_syms.bin" || path == "mod_binary.bin";
        const std::vector<uint8_t>& bytes = path == "mod_syms.bin" ? symbols_ : binary_;
        if (!exists || bytes.size() > max_size) {
            exists = false;
            return {};
        }
        return bytes;
    }
    bool file_exists(const std::string& path) override { return path == "mod_syms.bin" || path == "mod_binary.bin"; }

private:
    std::vector<uint8_t> symbols_, binary_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static uint8_t* const rdram = vuderu::reserve_rdram_window();
    static vuderu::mods::ModRegistry registry{vuderu::mods::WithoutSaveThread{}};
    static const N64Vuderu::SectionsByVrom sections = cvfuzz::game_sections();
    const uint32_t declared = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                              uint32_t(data[3]) << 24;
    const size_t symbols = declared < size - 4 ? declared : size - 4;

    vuderu::mods::ModManifest manifest;
    manifest.mod_id = "fuzz_mod";
    manifest.file_handle = std::make_unique<InputFiles>(std::span<const uint8_t>(data + 4, symbols),
                                                        std::span<const uint8_t>(data + 4 + symbols, size - 4 - symbols));
    vuderu::mods::OpenedMod mod(std::move(manifest), vuderu::config::Config{}, {}, {}, {});
    mod.vuderuiler_context = std::make_unique<N64Vuderu::Context>();
    uint32_t used = 0;
    std::string reason;
    if (registry.load_mod_code(rdram, sections, mod, static_cast<int32_t>(kLoadAddress), true, used, reason) !=
        CodeModLoadError::Good) {
        return 0;
    }
    const N64Vuderu::Context& context = *mod.vuderuiler_context;

    // The live generator, as the start makes it for a mod.
    const vuderu::mods::ModCodeHandleInputs inputs = vuderu::mods::runtime_code_handle_inputs(0);
    vuderu::mods::LiveVuderuilerCodeHandle live(context, inputs, {}, {}, {}, false);
    (void)live.is_valid();

    // The C generator, function by function.
    std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
    for (size_t i = 0; i < context.functions.size(); ++i) {
        std::ostringstream text;
        (void)N64Vuderu::vuderuile_function(context, i, text, static_funcs, true);
    }
    (void)N64Vuderu::take_failure_notes();
    return 0;
}
