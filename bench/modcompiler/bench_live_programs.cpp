// Whole programs run live against the same C built for the host: each file of
// programs/ defines `unsigned prog_NAME(unsigned scale)` (an n-body simulation,
// Montgomery multiplication, a cipher, a hash, a state machine, a matcher, sorts,
// ...). They are built with the mod flags (and the file's `// cv-cflags:` lines)
// into one mod when the benchmark starts, generated live and placed in RDRAM, and
// each is called with the scale of its `// cv-bench:` line, live and host in turn,
// the results compared. BM_ProgramsSummary gives every ratio and their geometric
// mean in one run; BM_ProgramsGeneration the generation speed over the programs,
// as one mod and as one mod each.
//
// CV_BENCH_PERF_MAP=1 writes /tmp/perf-<pid>.map, so that `perf record` names each
// generated function ("live:NAME", its entry stub "live:NAME:entry"), and the placed
// code to /tmp/live-<pid>.bin, its start address on standard error (for objdump -b
// binary --adjust-vma).

#include "bench/modcompiler/mod_build.h"

#include "tests/modcompiler/live_generation.h"
#include "tests/support/generated_mod.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#define CV_PROGRAMS(X)                                                                                                   \
    X(bigint) X(block_cipher) X(bytecode_vm) X(crc) X(dijkstra) X(fft_float) X(hash_table) X(int_matmul) X(lz77)         \
    X(matrix_inverse) X(merge_sort) X(montgomery) X(nbody) X(regex) X(sha256) X(state_machine)

#define CV_DECLARE(name) extern "C" unsigned prog_##name(unsigned scale);
CV_PROGRAMS(CV_DECLARE)
#undef CV_DECLARE

namespace {

using namespace N64Vuderu;

struct Program {
    const char* name;
    unsigned (*host)(unsigned);
    unsigned scale = 0;
    VuderuiledFunction live = nullptr;
    // The last run's figures, for the summary.
    double ratio = 0, best_ratio = 0, host_us = 0;
};

struct Programs {
    std::string error;
    cvbench::Built built;
    std::vector<cvbench::ModSource> sources;
    LiveGeneratorOutput output;
    std::unique_ptr<cvtest::RdramFixture> rdram = std::make_unique<cvtest::RdramFixture>();
    std::vector<Program> list;
};

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The words after `tag` on the first line that holds it.
std::vector<std::string> line_words(const std::string& text, const std::string& tag) {
    std::vector<std::string> words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(tag);
        if (at == std::string::npos) continue;
        std::istringstream w(line.substr(at + tag.size()));
        for (std::string word; w >> word;) words.push_back(word);
    }
    return words;
}

// A perf map of the placed code: each function from its body's start to the next
// function's (stubs come after their bodies).
void write_perf_map(const Programs& p) {
    std::vector<std::pair<const uint8_t*, std::string>> starts;
    for (size_t i = 0; i < p.built.context.functions.size(); ++i)
        if (p.output.functions[i])
            starts.emplace_back(reinterpret_cast<const uint8_t*>(p.output.functions[i]),
                                "live:" +
                                    (p.built.context.functions[i].name.empty()
                                         ? "func_" + std::to_string(p.built.context.functions[i].vram)
                                         : p.built.context.functions[i].name) +
                                    ":entry");
    std::sort(starts.begin(), starts.end());
    std::ofstream map("/tmp/perf-" + std::to_string(getpid()) + ".map");
    const uint8_t* at = p.output.code;
    for (const auto& [start, name] : starts) {
        // What lies before an entry is its function's body (or the previous entry's tail).
        if (start > at) {
            std::string body = name.substr(0, name.size() - 6);
            map << std::hex << reinterpret_cast<uintptr_t>(at) << ' ' << (start - at) << ' ' << body << '\n';
        }
        at = start;
    }
    if (p.output.code + p.output.code_size > at)
        map << std::hex << reinterpret_cast<uintptr_t>(at) << ' ' << (p.output.code + p.output.code_size - at)
            << " live:tail\n";
    std::ofstream("/tmp/live-" + std::to_string(getpid()) + ".bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(p.output.code), static_cast<std::streamsize>(p.output.code_size));
    std::fprintf(stderr, "live code at %p, %zu bytes\n", static_cast<const void*>(p.output.code), p.output.code_size);
}

Programs& programs() {
    static Programs p = [] {
        Programs p;
#define CV_ROW(name) p.list.push_back({#name, &prog_##name});
        CV_PROGRAMS(CV_ROW)
#undef CV_ROW
        std::vector<std::string> exports;
        for (Program& program : p.list) {
            const std::string text = read_text(CV_BENCH_SOURCE_DIR "/programs/" + std::string(program.name) + ".c");
            const std::vector<std::string> bench = line_words(text, "// cv-bench:");
            if (bench.size() != 2 || bench[0] != "prog_" + std::string(program.name)) {
                p.error = std::string("programs/") + program.name + ".c has no cv-bench line for its function";
                return p;
            }
            program.scale = static_cast<unsigned>(std::stoul(bench[1]));
            p.sources.push_back({text, line_words(text, "// cv-cflags:")});
            exports.push_back("prog_" + std::string(program.name));
        }
        if (!cvbench::build_mod(p.sources, exports, p.built)) {
            p.error = p.built.error;
            return p;
        }
        if (!cvtest::generate_live(p.built.context, cvbench::inputs_for(p.built.context), p.output)) {
            p.error = "generation failed";
            return p;
        }
        for (const Section& s : p.built.context.sections)
            p.rdram->place_image(s.ram_addr, std::vector<uint8_t>(p.built.context.rom.begin() + s.rom_addr,
                                                                  p.built.context.rom.begin() + s.rom_addr + s.size));
        for (Program& program : p.list) {
            for (size_t i = 0; i < p.built.context.functions.size(); ++i)
                if (p.built.context.functions[i].name == "prog_" + std::string(program.name))
                    program.live = p.output.functions[i];
            if (!program.live) p.error = std::string("no live form of prog_") + program.name;
        }
        if (std::getenv("CV_BENCH_PERF_MAP")) write_perf_map(p);
        return p;
    }();
    return p;
}

unsigned run_live(Programs& p, const Program& program, vuderu_context& ctx, unsigned scale) {
    cvtest::init_context(ctx, false);
    ctx.r4 = scale;
    program.live(p.rdram->base(), &ctx);
    return static_cast<unsigned>(ctx.r2);
}

// Each iteration runs the live form and the host form once, timed apart, so the
// ratio comes from the same run under the same load; best_ratio compares the
// fastest runs of each (on a loaded machine the means carry other programs' time
// slices).
void BM_ProgramLiveVersusHost(benchmark::State& state) {
    Programs& p = programs();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    Program& program = p.list[static_cast<size_t>(state.range(0))];
    state.SetLabel(program.name);
    vuderu_context ctx;
    const unsigned expected = program.host(program.scale);
    if (run_live(p, program, ctx, program.scale) != expected) {
        state.SkipWithError("the live result differs from the host build's");
        return;
    }
    std::chrono::nanoseconds live{0}, host{0};
    auto live_best = std::chrono::nanoseconds::max(), host_best = std::chrono::nanoseconds::max();
    unsigned wrong = 0;
    for (auto _ : state) {
        cvtest::init_context(ctx, false);
        ctx.r4 = program.scale;
        const auto t0 = std::chrono::steady_clock::now();
        program.live(p.rdram->base(), &ctx);
        const auto t1 = std::chrono::steady_clock::now();
        const unsigned host_result = program.host(program.scale);
        const auto t2 = std::chrono::steady_clock::now();
        wrong += static_cast<unsigned>(ctx.r2) != host_result;
        live += t1 - t0;
        host += t2 - t1;
        live_best = std::min<std::chrono::nanoseconds>(live_best, t1 - t0);
        host_best = std::min<std::chrono::nanoseconds>(host_best, t2 - t1);
    }
    if (wrong) state.SkipWithError("a live result differed from the host build's");
    const double n = static_cast<double>(state.iterations());
    program.host_us = std::chrono::duration<double, std::micro>(host).count() / n;
    program.ratio = static_cast<double>(live.count()) / static_cast<double>(host.count());
    program.best_ratio = static_cast<double>(live_best.count()) / static_cast<double>(host_best.count());
    state.counters["live_us"] = std::chrono::duration<double, std::micro>(live).count() / n;
    state.counters["host_us"] = program.host_us;
    state.counters["ratio"] = program.ratio;
    state.counters["best_ratio"] = program.best_ratio;
}
BENCHMARK(BM_ProgramLiveVersusHost)->DenseRange(0, 15)->MinTime(0.3);

// Every program's figures from the runs above, and their geometric means.
void BM_ProgramsSummary(benchmark::State& state) {
    Programs& p = programs();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(p.list.size());
    double log_ratio = 0, log_best = 0;
    int counted = 0, over = 0;
    std::fprintf(stderr, "| program | host us | live/host | best live/best host |\n|---|---|---|---|\n");
    for (const Program& program : p.list) {
        if (program.ratio <= 0) continue;
        std::fprintf(stderr, "| %s | %.1f | %.2f | %.2f |\n", program.name, program.host_us, program.ratio,
                     program.best_ratio);
        log_ratio += std::log(program.ratio);
        log_best += std::log(program.best_ratio);
        over += program.best_ratio > 2.0;
        ++counted;
    }
    if (counted == 0) return;
    std::fprintf(stderr, "| geometric mean | | %.2f | %.2f |\n", std::exp(log_ratio / counted),
                 std::exp(log_best / counted));
    state.counters["programs"] = counted;
    state.counters["geomean_ratio"] = std::exp(log_ratio / counted);
    state.counters["geomean_best_ratio"] = std::exp(log_best / counted);
    state.counters["over_2x"] = over;
}
BENCHMARK(BM_ProgramsSummary)->Iterations(1);

// Generation speed over the programs: 0, all of them as one mod; 1, each program
// (its functions) as a mod of its own.
void BM_ProgramsGeneration(benchmark::State& state) {
    Programs& p = programs();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    std::vector<const Context*> mods;
    if (state.range(0) == 0) {
        mods.push_back(&p.built.context);
    } else {
        // Each program as a mod of its own: every program file ends with its entry
        // and each object's functions lie together in link order, so a program's
        // functions run from the one after the last entry to its own.
        static std::vector<Context> alone = [&p] {
            std::vector<Context> split;
            const Context& all = p.built.context;
            for (size_t first = 0, i = 0; i < all.functions.size(); ++i) {
                if (all.functions[i].name.rfind("prog_", 0) != 0) continue;
                Context c;
                c.sections = all.sections;
                c.rom = all.rom;
                for (size_t k = first; k <= i; ++k) c.functions.push_back(all.functions[k]);
                for (size_t k = 0; k < c.functions.size(); ++k) c.functions_by_vram[c.functions[k].vram].push_back(k);
                split.push_back(std::move(c));
                first = i + 1;
            }
            return split;
        }();
        for (const Context& c : alone) mods.push_back(&c);
    }
    size_t bytes = 0;
    for (const Context* c : mods)
        for (const Function& f : c->functions) bytes += 4 * f.words.size();
    for (auto _ : state) {
        for (const Context* c : mods) {
            LiveGeneratorOutput out;
            if (!cvtest::generate_live(*c, cvbench::inputs_for(*c), out)) state.SkipWithError("generation failed");
            benchmark::DoNotOptimize(out.code);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["mods"] = static_cast<double>(mods.size());
    state.counters["mod_bytes"] = static_cast<double>(bytes) / static_cast<double>(mods.size());
}
BENCHMARK(BM_ProgramsGeneration)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
