// The dump's share of a start with a dump argument: the import of a 16 MiB
// dump (its file in the page cache), the check of the stored copies at the
// runtime's start and the opening of the stored copy as the game starts, as
// the run sequence calls them. Argument 0: a first start, which writes the
// stored copy; 1: the stored copy is there already (every later start).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/config_path.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"

namespace {

namespace fs = std::filesystem;

void BM_DumpShareOfAStart(benchmark::State& state) {
    const fs::path dir = "/tmp/cv-bench-dump-start-" + std::to_string(getpid());
    fs::create_directories(dir / "settings");
    std::vector<uint8_t> dump(16u << 20);
    for (size_t i = 0; i < dump.size(); ++i) dump[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
    const uint8_t lead[] = {0x80, 0x37, 0x12, 0x40};  // big-endian order
    std::copy(std::begin(lead), std::end(lead), dump.begin());
    const fs::path given = dir / "game.z64";
    std::ofstream(given, std::ios::binary).write(reinterpret_cast<const char*>(dump.data()), std::streamsize(dump.size()));
    vuderu::register_config_path(dir / "settings");
    vuderu::GameRecord game;
    game.rom_hash = vuderu::hash_dump(dump.data(), dump.size());
    game.display_name = "Benchmark game";
    game.game_id = "bench.dump";
    vuderu::register_game(game);
    const bool stored = state.range(0) != 0;
    if (stored) vuderu::import_rom(given, game.game_id);
    for (auto _ : state) {
        if (!stored) {
            state.PauseTiming();
            std::error_code ec;
            fs::remove(vuderu::stored_dump_path(game.game_id), ec);
            state.ResumeTiming();
        }
        const bool ok = vuderu::import_rom(given, game.game_id) == vuderu::RomImportResult::Imported;
        vuderu::verify_stored_dumps();
        if (!ok || !vuderu::game_has_rom(game.game_id) || !vuderu::open_stored_dump(game.game_id)) {
            state.SkipWithError("the dump was not imported, listed or opened");
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_DumpShareOfAStart)->ArgNames({"stored"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
