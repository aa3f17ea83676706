// Saving a configuration tab as the frontend does on apply: the document is built
// from the applied values, written to ".temp", flushed to the disk, the previous
// file copied to ".bak" and the new one renamed into place.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "runtime/config.h"
#include "runtime/config_path.h"

namespace {

using vuderu::config::Config;

// A tab of 100 options, 25 of each kind.
Config make_tab() {
    Config c("Bench", "bench", true);
    for (int i = 0; i < 25; ++i) {
        std::string n = std::to_string(i);
        c.add_enum_option("enum_" + n, "Enum", "", {{0, "Off"}, {1, "Low"}, {2, "High"}}, 1);
        c.add_number_option("number_" + n, "Number", "", 0, 100, 0.5, 1, false, 42.5);
        c.add_string_option("string_" + n, "String", "", "some text value " + n);
        c.add_bool_option("bool_" + n, "Bool", "", i % 2 == 0);
    }
    return c;
}

void BM_SaveTabOf100Options(benchmark::State& state) {
    char pattern[] = "/tmp/cvbench.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::filesystem::path dir = pattern;
    vuderu::register_config_path(dir);
    Config tab = make_tab();
    tab.load();  // writes the first file
    uint32_t flip = 0;
    for (auto _ : state) {
        tab.set_option_value("enum_0", flip++ % 3);
        if (!tab.apply_and_save()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "bench.json"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveTabOf100Options)->Unit(benchmark::kMillisecond);

}  // namespace
