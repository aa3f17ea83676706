// A start's taking back of an install that did not end, from records of 100
// and 1,000 names (10 and 100 times a player's batch of about ten packages)
// and from the largest record a start reads: 16 MiB of stage lines as short
// as names of their own make them (over 1.2 million), none of whose files is
// in the folder (so each is looked for and nothing is taken back), undecided
// and decided (every name's stage and commit lines, then "decided"). The
// process's peak resident size is reported too (run one case alone for it).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/mods/install_record.h"

namespace {

namespace fs = std::filesystem;

// A record of `names` names (as many as fit the bound when 0), decided or not.
std::string record(size_t names, bool decided) {
    std::string text = "cv install record 1\n";
    const size_t bound = vuderu::mods::kMaxInstallRecordSize;
    char name[32];
    for (size_t i = 0; names == 0 || i < names; ++i) {
        std::snprintf(name, sizeof name, "%zu", i);
        const std::string lines = decided ? "stage " + std::string(name) + "\ncommit " + name + "\n"
                                          : "stage " + std::string(name) + "\n";
        if (text.size() + lines.size() + 8 > bound) break;
        text += lines;
    }
    if (decided) text += "decided\n";
    return text;
}

void TakeBack(benchmark::State& state) {
    char pattern[] = "/tmp/cvbench-record.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no folder");
        return;
    }
    const fs::path folder = pattern;
    const std::string text = record(static_cast<size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(folder / ".cv-install", std::ios::binary) << text;
        state.ResumeTiming();
        benchmark::DoNotOptimize(vuderu::mods::finish_unfinished_install(folder));
    }
    state.counters["record_bytes"] = static_cast<double>(text.size());
    state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    fs::remove_all(folder);
}

}  // namespace

// Names, then decided (1) or not (0); 0 names: as many as the bound holds.
BENCHMARK(TakeBack)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
