// The live generator: compile throughput over a corpus of more than 1 MB of gcc
// output (generated C with loops, switches, calls, 64-bit and float arithmetic,
// compiled by mips-linux-gnu-gcc -O2 when the benchmark starts), the time for a
// mod of 10,000 instructions, and the loop shapes of live_loops.c run live
// against the same C built for the host, as ratios from one run.

#include "bench/modcompiler/mod_build.h"

#include "tests/modcompiler/live_generation.h"
#include "tests/support/generated_mod.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>

// Host builds of the C functions that also run live. C linkage carries no parameter types, so the
// linker does not notice when a declaration here and its definition differ: change both together.
extern "C" unsigned native_checksum(const unsigned* p, int n);
extern "C" int native_two_sums(const int* p, int n);
extern "C" unsigned native_crc32_bytes(const unsigned char* p, int n, const unsigned* table);
extern "C" void native_copy_bytes(unsigned char* dst, const unsigned char* src, int n);
extern "C" int native_interpret(const unsigned char* code, int steps, int acc);
extern "C" int native_search_keys(const int* sorted, int n, int keys);
extern "C" int native_fib(int n);
extern "C" unsigned native_identity(unsigned x);
extern "C" unsigned native_bit_tricks(unsigned x);
extern "C" unsigned native_next_random(unsigned* state);
extern "C" int native_format_decimal(char* out, unsigned v);
extern "C" int native_format_hex(char* out, unsigned v);
extern "C" void native_copy_small(unsigned char* dst, const unsigned char* src, int n);

namespace {

using namespace N64Vuderu;
using cvbench::build_mod;
using cvbench::Built;
using cvbench::inputs_for;

// Generated C: functions [first, last) of each kind.
std::string corpus_source(int first, int last) {
    // Writes three functions for each n: integer code with a loop and an eight-way switch, 64-bit
    // arithmetic on a shared table, and float arithmetic. The constants depend on n, so the bodies
    // are not copies of each other. For n = 7 the first one begins with a * 10 - b, shifts by 2 in
    // its loop and reads p[7] in case 6.
    std::ostringstream c;
    // Only the first unit defines the table; a definition in each unit would clash at link time.
    c << (first == 0 ? "long long table64[16];\n" : "extern long long table64[16];\n");
    // Case 0 calls the function numbered one lower, which for a unit's first function lies in the
    // unit before: the unit that starts at 240 declares ci239.
    if (first > 0) c << "int ci" << first - 1 << "(int a, int b, const int* p);\n";
    for (int n = first; n < last; ++n) {
        c << "int ci" << n << "(int a, int b, const int* p) {\n"
          << "  int r = a * " << n + 3 << " - b;\n"
          << "  for (int i = 0; i < (b & 31); ++i) r += p[i] ^ (i << " << n % 5 << ");\n"
          << "  switch (a & 7) {\n"
          << "  case 0: r += " << (n > 0 ? "ci" + std::to_string(n - 1) + "(r, b, p)" : "1") << "; break;\n"
          << "  case 1: r -= b >> 2; break;\n  case 2: r ^= " << 0x5a5a + n << "; break;\n"
          << "  case 3: r = (r << 3) | (b & 7); break;\n  case 4: r = r * (b | 1); break;\n"
          << "  case 5: r = (unsigned)r >> " << 1 + n % 7 << "; break;\n  case 6: r += p[" << n % 16 << "]; break;\n"
          << "  default: r = -r; break;\n  }\n  return r;\n}\n"
          << "long long cl" << n << "(long long x, long long y) {\n"
          << "  long long s = table64[" << n % 16 << "];\n"
          << "  for (int i = 0; i < (int)(y & 15); ++i) s += (x << (i & 7)) ^ (y >> 3) ^ (s * " << n + 5 << ");\n"
          << "  table64[" << (n + 3) % 16 << "] = s;\n  return s + (x > y ? x : y);\n}\n"
          << "float cf" << n << "(float x, double y, int k) {\n"
          << "  float acc = 0.0f;\n"
          << "  for (int i = 0; i < k; ++i) acc += x * (float)i + (float)(y * " << n + 1 << ");\n"
          << "  if (acc > 100.0f) acc = acc / (float)" << n + 2 << ";\n"
          << "  return acc + (float)(int)y;\n}\n";
    }
    return c.str();
}

// Compiles the corpus once, on first use, and shares it among the benchmarks. Callers must look at
// error before they use the context.
Built& corpus() {
    static Built built = [] {
        Built b;
        // About 1.1 MB of MIPS code, in six units.
        std::vector<std::string> sources;
        // Ranges 0 to 239, 240 to 479 and so on up to 1439, which makes 4320 functions in all.
        for (int part = 0; part < 6; ++part) sources.push_back(corpus_source(part * 240, part * 240 + 240));
        if (!build_mod(sources, {}, b)) return b;
        // A corpus that shrank would make the throughput figures incomparable, so it counts as a
        // failure like a failed build.
        if (b.code_bytes < (1u << 20)) b.error = "the corpus is smaller than 1 MiB";
        return b;
    }();
    return built;
}

void BM_LiveCorpus(benchmark::State& state) {
    Built& b = corpus();
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    for (auto _ : state) {
        // The output is created and destroyed inside the loop, so releasing the generated code is
        // part of the time.
        LiveGeneratorOutput out;
        if (!cvtest::generate_live(b.context, inputs_for(b.context), out)) state.SkipWithError("generation failed");
        benchmark::DoNotOptimize(out.code);
    }
    // The rate is in bytes of MIPS code read, not of host code written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.code_bytes));
    state.counters["corpus_bytes"] = static_cast<double>(b.code_bytes);
}
BENCHMARK(BM_LiveCorpus)->Unit(benchmark::kMillisecond);

// Many small mods: each function of the corpus as a mod of its own, generated and
// placed apart (the load of dozens of small mods a player enables).
void BM_LiveSmallObjects(benchmark::State& state) {
    Built& b = corpus();
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    // Mods of range(0) functions each (about 260 bytes of MIPS a function).
    const size_t kPerMod = static_cast<size_t>(state.range(0));
    // The mods are cut out before the timed loop, so copying contexts is not measured.
    std::vector<Context> mods;
    size_t bytes = 0;
    // Takes consecutive full groups and stops at 40 mods: 120 functions with Arg(3), 960 with
    // Arg(24). A last group that is too short is left out.
    for (size_t first = 0; first + kPerMod <= b.context.functions.size() && mods.size() < 40; first += kPerMod) {
        Context c;
        // Sections and image are copied whole, so the section data that a function refers to stays
        // as it was in the corpus; only the function list is cut down.
        c.sections = b.context.sections;
        c.rom = b.context.rom;
        // Calls out of the mod go through the lookup.
        c.lookup_all_calls = true;
        for (size_t i = first; i < first + kPerMod; ++i) {
            c.functions.push_back(b.context.functions[i]);
            bytes += 4 * b.context.functions[i].words.size();
        }
        // The map has to hold indices into this mod's own list: in the second mod of 24, function
        // 24 of the corpus has index 0.
        for (size_t i = 0; i < c.functions.size(); ++i) c.functions_by_vram[c.functions[i].vram].push_back(i);
        mods.push_back(std::move(c));
    }
    for (auto _ : state) {
        for (const Context& c : mods) {
            LiveGeneratorOutput out;
            if (!cvtest::generate_live(c, inputs_for(c), out)) state.SkipWithError("generation failed");
            benchmark::DoNotOptimize(out.code);
        }
    }
    // Counts the words of the chosen functions only, although each mod carries the whole image.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["mods"] = static_cast<double>(mods.size());
    state.counters["mod_bytes"] = static_cast<double>(bytes) / static_cast<double>(mods.size());
}
BENCHMARK(BM_LiveSmallObjects)->Arg(3)->Arg(24)->Unit(benchmark::kMillisecond);

// The first functions of the corpus up to 10,000 instructions, as one mod.
void BM_LiveTenThousandInstructions(benchmark::State& state) {
    Built& b = corpus();
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    Context context = b.context;
    // Whole functions are added until the sum reaches 10,000, so the count reported can exceed it
    // by part of the last function.
    size_t words = 0, count = 0;
    while (count < context.functions.size() && words < 10000) words += context.functions[count++].words.size();
    // Calls past the first `count` functions would name functions never generated: keep them in.
    for (auto _ : state) {
        // A generator is used for one build: finish() below ends it, so each iteration makes its
        // own along with fresh per-section lists.
        LiveGenerator generator(count, inputs_for(context));
        std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
        for (size_t i = 0; i < count; ++i) {
            // The translation call takes a text stream; what it writes there is not used.
            std::ostringstream discarded;
            vuderuile_function_live(generator, context, i, discarded, static_funcs, true);
        }
        LiveGeneratorOutput out = generator.finish();
        benchmark::DoNotOptimize(out.code);
    }
    state.counters["instructions"] = static_cast<double>(words);
}
BENCHMARK(BM_LiveTenThousandInstructions)->Unit(benchmark::kMillisecond);

// A small mod: one loop function generated and placed on its own (the fixed cost
// of a mod that a player enables with dozens of others).
void BM_LiveSmallMod(benchmark::State& state);

constexpr int kCount = 4096;
// From here to kText the regions start 64 KiB apart. The largest holds 4 * 4096 bytes, or 16 KiB,
// so none reaches the next; keep this in mind when raising kCount.
constexpr uint32_t kData = 0x80100000;    // kCount words
constexpr uint32_t kTable = 0x80110000;   // the CRC-32 table
constexpr uint32_t kSorted = 0x80120000;  // kCount sorted words
constexpr uint32_t kCode = 0x80130000;    // 64 bytecodes
constexpr uint32_t kCopy = 0x80140000;    // 4 * kCount bytes written by the copy
constexpr uint32_t kText = 0x80150000;    // the formatting's output
constexpr uint32_t kState = 0x80150100;   // the generator's two words
constexpr uint32_t kSmall = 0x80150200;   // the small copy's 24 bytes
constexpr int kKeys = 1024;
constexpr int kFib = 18;

// Sign-extends a 32-bit address as a 64-bit MIPS register holds it: 0x80100000 becomes
// 0xFFFFFFFF80100000.
int64_t address(uint32_t vram) { return static_cast<int32_t>(vram); }

// One loop shape: its live form with the MIPS arguments, and the host build.
struct Shape {
    const char* name;
    // Passed in r4, r5 and r6. They have to describe the same work as the call inside native, or
    // the ratio compares different things.
    std::array<int64_t, 3> args;
    std::function<void()> native;
    // Work units of one run, for the item rate: words, bytes, steps, keys or a single call,
    // depending on the shape.
    int64_t items;
    // Null until loops() finds the generated function of that name. A shape left without one
    // becomes an error there, so the benchmark calls this without a test.
    vuderu_func* live = nullptr;
};

// The short functions, called one at a time.
const char* const kShortNames[] = {"identity", "bit_tricks", "next_random", "format_decimal", "format_hex", "copy_small"};

// Everything the live and the host forms work on: the host arrays, their copies in RDRAM and the
// generated code. The function pointers point into the code of output, so output has to stay alive
// as long as they are used.
struct Loops {
    Built built;
    std::vector<vuderu_func*> short_live;  // by kShortNames
    LiveGeneratorOutput output;
    std::unique_ptr<cvtest::RdramFixture> rdram = std::make_unique<cvtest::RdramFixture>();
    std::vector<uint32_t> data, table, sorted;
    std::vector<uint8_t> code, copy;
    std::vector<Shape> shapes;
};

Loops& loops() {
    static Loops l = [] {
        Loops l;
        l.data.resize(kCount);
        // The unsigned product wraps at 2^32 and the shift keeps it below 2^29; element 1 is
        // 331804470.
        for (int i = 0; i < kCount; ++i) l.data[i] = i * 2654435761u >> 3;
        l.table.resize(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // One bit of the reflected CRC-32 per step. The negated low bit is a mask of all ones
            // or all zeros, which applies the polynomial without a branch. Entry 1 ends as
            // 0x77073096.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
            l.table[i] = c;
        }
        l.sorted.resize(kCount);
        // Strictly ascending with gaps: 0, 4, 6, 10, 12. The search needs the order.
        for (int i = 0; i < kCount; ++i) l.sorted[i] = 3 * i + (i & 1);
        // The cast keeps the low eight bits: i = 7 gives 259, stored as 3.
        for (int i = 0; i < 64; ++i) l.code.push_back(static_cast<uint8_t>(i * 37 + (i >> 3)));
        l.copy.resize(4 * kCount);
        // The same inputs in RDRAM: words as host words, byte arrays byte by byte at
        // their MIPS addresses (the data as bytes: its words read byte-swapped).
        uint8_t* ram = l.rdram->base();
        std::memcpy(ram + (kTable - 0x80000000u), l.table.data(), 4 * 256);
        std::memcpy(ram + (kSorted - 0x80000000u), l.sorted.data(), 4 * kCount);
        for (int i = 0; i < 64; ++i) l.rdram->write_byte(kCode + i, l.code[i]);
        const auto* bytes = reinterpret_cast<const uint8_t*>(l.data.data());
        // Byte k of the host array becomes byte k at the MIPS address, so the byte loops
        // (crc32_bytes, copy_bytes) go through the same sequence in both forms.
        for (int i = 0; i < 4 * kCount; ++i) l.rdram->write_byte(kData + i, bytes[i]);

        const int* sorted = reinterpret_cast<const int*>(l.sorted.data());
        // BM_LiveVersusHost picks a shape by its position here, so a shape added or removed also
        // means changing the DenseRange at its registration.
        l.shapes = {
            {"checksum", {address(kData), kCount, 0}, [&l] { benchmark::DoNotOptimize(native_checksum(l.data.data(), kCount)); }, kCount},
            {"two_sums", {address(kData), kCount, 0},
             [&l] { benchmark::DoNotOptimize(native_two_sums(reinterpret_cast<const int*>(l.data.data()), kCount)); }, kCount},
            {"crc32_bytes", {address(kData), 4 * kCount, address(kTable)},
             [&l] { benchmark::DoNotOptimize(native_crc32_bytes(reinterpret_cast<const uint8_t*>(l.data.data()), 4 * kCount, l.table.data())); },
             4 * kCount},
            {"copy_bytes", {address(kCopy), address(kData), 4 * kCount},
             [&l] {
                 native_copy_bytes(l.copy.data(), reinterpret_cast<const uint8_t*>(l.data.data()), 4 * kCount);
                 // The copy returns nothing to keep alive, so its writes to memory are marked as
                 // observed instead.
                 benchmark::ClobberMemory();
             },
             4 * kCount},
            {"interpret", {address(kCode), kCount, 1}, [&l] { benchmark::DoNotOptimize(native_interpret(l.code.data(), kCount, 1)); }, kCount},
            {"search_keys", {address(kSorted), kCount, kKeys},
             [sorted] { benchmark::DoNotOptimize(native_search_keys(sorted, kCount, kKeys)); }, kKeys},
            {"fib", {kFib, 0, 0}, [] { benchmark::DoNotOptimize(native_fib(kFib)); }, 1},
        };
        std::vector<std::string> names;
        // Both groups of names go to the build, since each of these functions is looked up by name
        // afterwards.
        for (const Shape& shape : l.shapes) names.push_back(shape.name);
        for (const char* name : kShortNames) names.push_back(name);
        // A source file that cannot be opened reads as empty text; the failure then shows no later
        // than the name checks below.
        std::ifstream in(CV_BENCH_SOURCE_DIR "/live_loops.c");
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!build_mod({source}, names, l.built)) return l;
        if (!cvtest::generate_live(l.built.context, inputs_for(l.built.context), l.output)) {
            l.built.error = "generation failed";
            return l;
        }
        // Generated functions stand at the same index as in the context, which is what ties a name
        // to its entry point.
        for (size_t i = 0; i < l.built.context.functions.size(); ++i)
            for (Shape& shape : l.shapes)
                if (l.built.context.functions[i].name == shape.name) shape.live = l.output.functions[i];
        // One missing function is enough to make all benchmarks on these loops skip; with several
        // missing, the last one found is named.
        for (const Shape& shape : l.shapes)
            if (!shape.live) l.built.error = std::string("no live form of ") + shape.name;
        // Starts with a null for each name, so a function that was not found can be told apart
        // below.
        l.short_live.assign(std::size(kShortNames), nullptr);
        for (size_t i = 0; i < l.built.context.functions.size(); ++i)
            for (size_t k = 0; k < std::size(kShortNames); ++k)
                if (l.built.context.functions[i].name == kShortNames[k]) l.short_live[k] = l.output.functions[i];
        for (size_t k = 0; k < std::size(kShortNames); ++k)
            if (!l.short_live[k]) l.built.error = std::string("no live form of ") + kShortNames[k];
        // CV_BENCH_DUMP=<file>: the placed code, and each shape's offset in it on standard error.
        if (const char* dump = std::getenv("CV_BENCH_DUMP")) {
            // Raw code without a header. The offsets printed after it are entry point minus start
            // of code, in hexadecimal, for finding each function in a disassembly.
            std::ofstream(dump, std::ios::binary).write(reinterpret_cast<const char*>(l.output.code),
                                                        static_cast<std::streamsize>(l.output.code_size));
            for (const Shape& shape : l.shapes)
                std::fprintf(stderr, "%s 0x%zx\n", shape.name,
                             static_cast<size_t>(reinterpret_cast<const uint8_t*>(shape.live) - l.output.code));
            for (size_t k = 0; k < std::size(kShortNames) && k < l.short_live.size(); ++k)
                std::fprintf(stderr, "%s 0x%zx\n", kShortNames[k],
                             static_cast<size_t>(reinterpret_cast<const uint8_t*>(l.short_live[k]) - l.output.code));
        }
        return l;
    }();
    return l;
}

// Each iteration runs the live form and the host form once, timed apart, so the
// ratio comes from the same run under the same load.
void BM_LiveVersusHost(benchmark::State& state) {
    Loops& l = loops();
    if (!l.built.error.empty()) {
        state.SkipWithError(l.built.error.c_str());
        return;
    }
    const Shape& shape = l.shapes[static_cast<size_t>(state.range(0))];
    state.SetLabel(shape.name);
    vuderu_context ctx;
    std::chrono::nanoseconds live{0}, host{0};
    // The fastest run of each: on a loaded machine the means carry the other
    // programs' time slices, the best runs mostly do not.
    auto live_best = std::chrono::nanoseconds::max(), host_best = std::chrono::nanoseconds::max();
    for (auto _ : state) {
        // Registers are set up afresh for each run, before t0, so the setup stays out of both
        // measured spans.
        cvtest::init_context(ctx, false);
        ctx.r4 = static_cast<gpr>(shape.args[0]);
        ctx.r5 = static_cast<gpr>(shape.args[1]);
        ctx.r6 = static_cast<gpr>(shape.args[2]);
        ctx.r29 = static_cast<gpr>(address(0x80300000));  // the stack of the recursive calls
        const auto t0 = std::chrono::steady_clock::now();
        shape.live(l.rdram->base(), &ctx);
        // One reading ends the live span and starts the host span, so nothing falls between the
        // two.
        const auto t1 = std::chrono::steady_clock::now();
        shape.native();
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ctx.r2);
        live += t1 - t0;
        host += t2 - t1;
        live_best = std::min<std::chrono::nanoseconds>(live_best, t1 - t0);
        host_best = std::min<std::chrono::nanoseconds>(host_best, t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    // The mean of one run, in microseconds.
    state.counters["live_us"] = std::chrono::duration<double, std::micro>(live).count() / n;
    state.counters["host_us"] = std::chrono::duration<double, std::micro>(host).count() / n;
    // Above 1 the live form is slower: 30 us live against 20 us on the host gives 1.5.
    state.counters["ratio"] = static_cast<double>(live.count()) / static_cast<double>(host.count());
    state.counters["best_ratio"] = static_cast<double>(live_best.count()) / static_cast<double>(host_best.count());
    // The benchmark's own clock covers both forms and the setup, so this item rate is not that of
    // the live form alone; use the counters for that.
    state.SetItemsProcessed(state.iterations() * shape.items);
}
BENCHMARK(BM_LiveVersusHost)->DenseRange(0, 6);

// A short function called 1,000 times from the host through its entry, each call
// with other arguments, against its host build called the same way: the cost of
// a call, which long loops hide, is in the ratio.
void BM_ShortCallLiveVersusHost(benchmark::State& state) {
    Loops& l = loops();
    if (!l.built.error.empty()) {
        state.SkipWithError(l.built.error.c_str());
        return;
    }
    const size_t which = static_cast<size_t>(state.range(0));
    state.SetLabel(kShortNames[which]);
    vuderu_func* const live = l.short_live[which];
    uint8_t* const ram = l.rdram->base();
    constexpr int kCalls = 1000;
    // The host form advances this copy and the live form the one placed at kState below, so both
    // run through the same sequence from the same start.
    unsigned host_state[2] = {2463534242u, 1u};
    char host_text[16];
    unsigned char host_small[48] = {};
    // The first 24 bytes are the copy's destination and the last 24 its source. Only the source
    // half goes to RDRAM, with the destination at kSmall before it.
    for (int i = 0; i < 48; ++i) host_small[i] = static_cast<unsigned char>(i * 29);
    for (int i = 0; i < 24; ++i) l.rdram->write_byte(kSmall + 24 + i, host_small[24 + i]);
    std::memcpy(ram + (kState - 0x80000000u), host_state, sizeof host_state);
    vuderu_context ctx;
    cvtest::init_context(ctx, false);
    const auto sx = [](uint32_t v) { return static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(v))); };
    // Sets the argument registers before every call, because the called function may change them.
    // The rest of the context carries over from call to call; resetting it each time would swamp
    // the cost of a short call.
    const auto live_call = [&](uint32_t i) {
        switch (which) {
        case 0:
        case 1: ctx.r4 = sx(i * 2654435761u); break;
        case 2: ctx.r4 = sx(kState); break;
        case 3:
        case 4: ctx.r4 = sx(kText); ctx.r5 = sx(i * 2654435761u); break;
        // The source start moves through offsets 0 to 7 to vary its alignment. The last byte read
        // is at 7 + 15 = 22, inside the 24 source bytes.
        default: ctx.r4 = sx(kSmall); ctx.r5 = sx(kSmall + 24 + (i & 7)); ctx.r6 = 16; break;
        }
        live(ram, &ctx);
    };
    unsigned sink = 0;
    // Mirrors live_call case by case. The case numbers are positions in kShortNames, so the list
    // and the two switches must change together.
    const auto host_call = [&](uint32_t i) {
        switch (which) {
        case 0: sink += native_identity(i * 2654435761u); break;
        case 1: sink += native_bit_tricks(i * 2654435761u); break;
        case 2: sink += native_next_random(host_state); break;
        case 3: sink += static_cast<unsigned>(native_format_decimal(host_text, i * 2654435761u)); break;
        case 4: sink += static_cast<unsigned>(native_format_hex(host_text, i * 2654435761u)); break;
        default: native_copy_small(host_small, host_small + 24 + (i & 7), 16); break;
        }
    };
    std::chrono::nanoseconds live_time{0}, host_time{0};
    auto live_best = std::chrono::nanoseconds::max(), host_best = std::chrono::nanoseconds::max();
    uint32_t base = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Both loops go through a lambda with the same kind of switch, so that overhead is in both
        // times and draws the ratio a little towards 1.
        for (uint32_t i = 0; i < kCalls; ++i) live_call(base + i);
        const auto t1 = std::chrono::steady_clock::now();
        for (uint32_t i = 0; i < kCalls; ++i) host_call(base + i);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        // The next batch goes on with new arguments: 0 to 999, then 1000 to 1999. Within an
        // iteration both forms get the same ones.
        base += kCalls;
        live_time += t1 - t0;
        host_time += t2 - t1;
        // The best times are those of a whole batch of 1,000 calls, not of a single call.
        live_best = std::min<std::chrono::nanoseconds>(live_best, t1 - t0);
        host_best = std::min<std::chrono::nanoseconds>(host_best, t2 - t1);
    }
    // The host results were summed only so that the calls have a visible use.
    benchmark::DoNotOptimize(sink);
    const double calls = static_cast<double>(state.iterations()) * kCalls;
    state.counters["live_ns"] = std::chrono::duration<double, std::nano>(live_time).count() / calls;
    state.counters["host_ns"] = std::chrono::duration<double, std::nano>(host_time).count() / calls;
    state.counters["ratio"] = static_cast<double>(live_time.count()) / static_cast<double>(host_time.count());
    state.counters["best_ratio"] = static_cast<double>(live_best.count()) / static_cast<double>(host_best.count());
}
// One run for each of the six entries of kShortNames.
BENCHMARK(BM_ShortCallLiveVersusHost)->DenseRange(0, 5);

// Generates a single function from the loops mod in each iteration and times finish() on its own
// as well, so the fixed cost of placing code can be told from that of translating it.
void BM_LiveSmallMod(benchmark::State& state) {
    Loops& l = loops();
    if (!l.built.error.empty()) {
        state.SkipWithError(l.built.error.c_str());
        return;
    }
    const Context& context = l.built.context;
    // loops() has already reported an error if this function has no live form, so the search ends
    // on a valid index.
    size_t index = 0;
    while (index < context.functions.size() && context.functions[index].name != "crc32_bytes") ++index;
    std::chrono::nanoseconds placing{0};
    double placing_cpu = 0;  // seconds of this thread's CPU time (the machine may be shared)
    const auto thread_cpu = [] {
        timespec t{};
        // Counts only the time this thread was running, so waiting for other programs does not add
        // to it.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    for (auto _ : state) {
        // Sized for all functions of the context although one is generated, because that one keeps
        // its index in the full list.
        LiveGenerator generator(context.functions.size(), inputs_for(context));
        std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
        std::ostringstream discarded;
        vuderuile_function_live(generator, context, index, discarded, static_funcs, true);
        const auto t0 = std::chrono::steady_clock::now();
        // The CPU reading is nested inside the wall-clock one, so the wall time also contains the
        // two clock_gettime calls.
        const double c0 = thread_cpu();
        LiveGeneratorOutput out = generator.finish();
        placing_cpu += thread_cpu() - c0;
        placing += std::chrono::steady_clock::now() - t0;
        if (!out.good) state.SkipWithError("generation failed");
        benchmark::DoNotOptimize(out.code);
        // Overwritten in each iteration; the report shows the value of the last one.
        state.counters["code_bytes"] = static_cast<double>(out.code_size);
    }
    state.counters["finish_us"] =
        std::chrono::duration<double, std::micro>(placing).count() / static_cast<double>(state.iterations());
    // Seconds to microseconds per iteration: 0.002 s over 100 iterations gives 20.
    state.counters["finish_cpu_us"] = 1e6 * placing_cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LiveSmallMod)->Unit(benchmark::kMicrosecond);

}  // namespace
