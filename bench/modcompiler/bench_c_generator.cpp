// The C generator: text produced per MiB of MIPS code over the corpus mod, and
// the two loops of bench/modcompiler/loops.c translated to C, built with the host
// compiler at -O2 and run on RDRAM, against the same C built natively.

#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/translate/translate.h"

#include "tests/support/generated_mod.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

using namespace N64Vuderu;

// Fills context from a mod's symbol file and image. A file that cannot be opened reads as an empty
// vector, so it is left to the parser to reject it. The image is stored in context.rom only after
// a good parse.
bool load_mod(const std::string& dir, Context& context) {
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::vector<uint8_t> symbols = read(dir + "/mod_syms.bin");
    const std::vector<uint8_t> image = read(dir + "/mod_binary.bin");
    if (parse_mod_symbols(symbols, image, {}, context) != ModSymbolsResult::Good) return false;
    context.rom = image;
    return true;
}

void BM_CGeneratorCorpus(benchmark::State& state) {
    Context context;
#ifdef CV_BENCH_CORPUS_DIR
    // A failed load may leave the context partly filled; starting again from an empty one lets the
    // single test below cover both a missing and an unreadable corpus.
    if (!load_mod(CV_BENCH_CORPUS_DIR, context)) context = Context{};
#endif
    if (context.functions.empty()) {
        state.SkipWithError("no corpus: the MIPS toolchain was missing at build time (tools/setup.sh)");
        return;
    }
    size_t code_bytes = 0;
    for (const Function& f : context.functions) code_bytes += 4 * f.words.size();
    // One list per section, passed to every translation and emptied after each pass so that no
    // pass inherits entries from the one before.
    std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
    std::ostringstream text;
    for (auto _ : state) {
        // Emptying the stream also puts the write position back to 0, so tellp() after a pass is
        // the length of that pass alone.
        text.str({});
        for (size_t i = 0; i < context.functions.size(); ++i)
            if (!vuderuile_function(context, i, text, static_funcs, false)) state.SkipWithError("translation failed");
        for (auto& list : static_funcs) list.clear();
        benchmark::DoNotOptimize(text.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * code_bytes));
    // Text of the last pass over the MIPS bytes: 300 bytes of C for 100 bytes of code gives 3.0.
    state.counters["text_bytes_per_code_byte"] = static_cast<double>(text.tellp()) / code_bytes;
}
BENCHMARK(BM_CGeneratorCorpus);

// The loops' C text built once for the host and loaded.
struct TranslatedLoops {
    // Declared before mod, so it is destroyed after it; the mod is built in this folder.
    cvtest::TempDir dir;
    cvtest::GeneratedMod mod;
    std::string error;
    bool ok = false;

    // Each early exit leaves ok false with a reason in error, which run_translated shows as its
    // skip message.
    TranslatedLoops() {
#ifdef CV_BENCH_LOOPS_DIR
        Context context;
        std::string unit;
        if (!load_mod(CV_BENCH_LOOPS_DIR, context)) {
            error = "the loops mod does not load";
            return;
        }
        if (!cvtest::write_generated_unit(context, 0, "", unit, error)) return;
        ok = mod.build(unit, dir.path(), error);
#else
        error = "no loops mod: the MIPS toolchain was missing at build time (tools/setup.sh)";
#endif
    }
};

TranslatedLoops& loops() {
    // Built on first use, before the timed loop is entered, and shared by both translated
    // benchmarks.
    static TranslatedLoops instance;
    return instance;
}

constexpr int kCount = 4096;
// The array takes 4 * 4096 bytes, up to 0x80104000. Subtracting 0x80000000 gives its offset in
// RDRAM, 0x00100000.
constexpr uint32_t kData = 0x80100000;

extern "C" int native_sum_loop(int* data, int n);
extern "C" float native_dot_loop(float* a, int n);

// Gives both sides the same integers, in a host vector and in RDRAM. The floats go only to the
// host vector; run_translated copies them over the integers when it needs them.
void fill(cvtest::RdramFixture& rdram, std::vector<int>& ints, std::vector<float>& floats) {
    ints.resize(kCount);
    floats.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        // The product is unsigned and wraps at 2^32; the shift then leaves it below 2^25, so no
        // element is negative. For i = 1 the value is 20737779.
        ints[i] = i * 2654435761u >> 7;
        // Quarters from 0 to 24, all exact in a float.
        floats[i] = static_cast<float>(i % 97) * 0.25f;
    }
    for (int i = 0; i < kCount; ++i) {
        uint32_t* word = reinterpret_cast<uint32_t*>(rdram.base() + (kData - 0x80000000u) + 4 * i);
        *word = static_cast<uint32_t>(ints[i]);
    }
}

void run_translated(benchmark::State& state, const char* name, bool floats) {
    TranslatedLoops& l = loops();
    if (!l.ok) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    auto rdram = std::make_unique<cvtest::RdramFixture>();
    std::vector<int> ints;
    std::vector<float> fl;
    fill(*rdram, ints, fl);
    if (floats)
        for (int i = 0; i < kCount; ++i)
            std::memcpy(rdram->base() + (kData - 0x80000000u) + 4 * i, &fl[i], 4);
    vuderu_func* fn = l.mod.function(name);
    vuderu_context ctx;
    for (auto _ : state) {
        // The called function changes registers, so each iteration starts from a fresh context.
        // This reset is part of the measured time.
        cvtest::init_context(ctx, false);
        ctx.r4 = static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(kData)));
        ctx.r5 = kCount;
        fn(rdram->base(), &ctx);
        // Both result registers are kept alive because one helper serves the integer and the float
        // loop.
        benchmark::DoNotOptimize(ctx.r2);
        benchmark::DoNotOptimize(ctx.f0.u32l);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_TranslatedSumLoop(benchmark::State& state) { run_translated(state, "sum_loop", false); }
void BM_TranslatedDotLoop(benchmark::State& state) { run_translated(state, "dot_loop", true); }

void BM_NativeSumLoop(benchmark::State& state) {
    cvtest::RdramFixture rdram;
    std::vector<int> ints;
    std::vector<float> fl;
    // The native loop reads only the host vector; the RDRAM is there because fill() writes to it
    // as well.
    fill(rdram, ints, fl);
    for (auto _ : state) benchmark::DoNotOptimize(native_sum_loop(ints.data(), kCount));
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_NativeDotLoop(benchmark::State& state) {
    cvtest::RdramFixture rdram;
    std::vector<int> ints;
    std::vector<float> fl;
    fill(rdram, ints, fl);
    for (auto _ : state) benchmark::DoNotOptimize(native_dot_loop(fl.data(), kCount));
    state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_TranslatedSumLoop);
BENCHMARK(BM_NativeSumLoop);
BENCHMARK(BM_TranslatedDotLoop);
BENCHMARK(BM_NativeDotLoop);

}  // namespace
