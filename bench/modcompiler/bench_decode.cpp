// Decoding rate over a 1 MiB corpus of gcc output (the corpus mod that the build
// makes with cv_add_mod, repeated to 1 MiB), and parse_mod_symbols of a 1 MiB mod.

#include "modcompiler/decode/decoder.h"
#include "modcompiler/decode/mod_symbols.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

namespace {

using namespace N64Vuderu;

constexpr size_t kCorpusBytes = 1 << 20;

// Returns either nothing or exactly 262144 words (1 MiB), repeating the mod's code and cutting the
// last copy short where needed.
std::vector<uint32_t> corpus_words() {
    std::vector<uint32_t> words;
#ifdef CV_BENCH_CORPUS_DIR
    std::ifstream in(std::string(CV_BENCH_CORPUS_DIR) + "/mod_binary.bin", std::ios::binary);
    const std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> code;
    // Words are put together in big-endian order: bytes 27 BD FF E0 become 0x27BDFFE0. One to
    // three bytes left at the end are dropped.
    for (size_t i = 0; i + 4 <= image.size(); i += 4)
        code.push_back((uint32_t(image[i]) << 24) | (uint32_t(image[i + 1]) << 16) | (uint32_t(image[i + 2]) << 8) |
                       image[i + 3]);
    // An empty image must not enter this loop, as it would add nothing and never end.
    while (!code.empty() && words.size() < kCorpusBytes / 4) {
        for (uint32_t w : code) {
            if (words.size() == kCorpusBytes / 4) break;
            words.push_back(w);
        }
    }
#endif
    return words;
}

void BM_DecodeCorpus(benchmark::State& state) {
    const std::vector<uint32_t> words = corpus_words();
    if (words.empty()) {
        state.SkipWithError("no corpus: the MIPS toolchain was missing at build time (tools/setup.sh)");
        return;
    }
    for (auto _ : state) {
        uint32_t sum = 0;
        uint32_t address = 0x80000000;
        for (uint32_t w : words) {
            const Instruction instr(w, address);
            // Using the id and the flags in the sum keeps the decoding from being optimized away;
            // the sum may wrap.
            sum += static_cast<uint32_t>(instr.id()) + instr.flags();
            address += 4;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words.size()));
    size_t invalid = 0;
    // Counted outside the timed loop. The corpus is repeated, so an invalid word counts once for
    // each copy.
    for (uint32_t w : words) invalid += !Instruction(w, 0).valid();
    state.counters["invalid_words"] = static_cast<double>(invalid);
}
BENCHMARK(BM_DecodeCorpus)->Unit(benchmark::kMillisecond);

// A mod of 1 MiB: 4096 functions of 256 bytes, 8 relocations each, with imports,
// exports and events.
struct BigMod {
    std::vector<uint8_t> symbols;
    std::vector<uint8_t> image;
};

// Fills a Context by hand and serializes it with write_mod_symbols, so the parser is measured on
// the writer's own format.
BigMod big_mod() {
    Context c;
    Section s;
    s.ram_addr = 0x80000000;
    s.size = kCorpusBytes;
    s.relocatable = true;
    c.dependencies = {"dep"};
    c.dependencies_by_name["dep"] = 0;
    c.dependency_events_by_name.resize(1);
    c.dependency_imports_by_name.resize(1);
    for (int i = 0; i < 64; ++i) c.add_import_symbol("import_" + std::to_string(i), 0);
    c.add_event_symbol("event");
    c.section_functions.emplace_back();
    for (uint32_t f = 0; f < 4096; ++f) {
        Function fn;
        fn.vram = s.ram_addr + f * 256;
        // 64 words are 256 bytes, the spacing of the functions; 4096 of them fill the section
        // exactly.
        fn.words.resize(64);
        // Taken before the push_back below, so the size is the index the new function is about to
        // get.
        c.section_functions[0].push_back(c.functions.size());
        c.functions.push_back(std::move(fn));
        for (uint32_t k = 0; k < 8; ++k) {
            Reloc r;
            r.address = s.ram_addr + f * 256 + k * 8;
            // Within a function k = 0, 2 and 4 are HI16 and the odd ones LO16; k = 6 is turned
            // into a call to an import below.
            r.type = k % 2 ? RelocType::R_MIPS_LO16 : RelocType::R_MIPS_HI16;
            r.target_section_offset = (f * 64 + k) % kCorpusBytes;
            if (k == 6) {
                r.type = RelocType::R_MIPS_26;
                r.target_section = SectionImport;
                r.reference_symbol = true;
                // Stays within the 64 imports added above: function 65 refers to import_1.
                r.symbol_index = f % 64;
                r.target_section_offset = 0;
            }
            s.relocs.push_back(r);
        }
        if (f % 16 == 0) {
            c.functions.back().name = "export_" + std::to_string(f);
            // One function is added per f, so f is also its index. Every sixteenth is exported,
            // 256 in all.
            c.exported_funcs.push_back(f);
        }
    }
    c.sections.push_back(std::move(s));
    return {write_mod_symbols(c), std::vector<uint8_t>(kCorpusBytes, 0x24)};
}

void BM_ParseModSymbols1MiB(benchmark::State& state) {
    const BigMod mod = big_mod();
    // Left empty: the generated relocations refer only to the mod itself and its imports.
    const SectionsByVrom game;
    for (auto _ : state) {
        // Parsing fills the context, so each iteration needs a new one; creating and destroying it
        // is timed too.
        Context context;
        const ModSymbolsResult result = parse_mod_symbols(mod.symbols, mod.image, game, context);
        if (result != ModSymbolsResult::Good) {
            state.SkipWithError("the generated mod did not read");
            return;
        }
        benchmark::DoNotOptimize(context.functions.data());
    }
    state.counters["symbol_file_bytes"] = static_cast<double>(mod.symbols.size());
}
BENCHMARK(BM_ParseModSymbols1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
