// Opening a mods folder of 100 packages of 1 MiB each (half deflated, half
// zstd, each with "mod.json" and a thumbnail) from a warm cache: the scan reads
// every package's central directory, manifest and thumbnail, looks for the
// content types' marker files and loads the stored option values.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/config_path.h"
#include "runtime/mods/mod_registry.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using cvtest::ZipEntry;

constexpr int kPackages = 100;
// Size of the thumbnail and the binary together before compression; the manifest and the symbols
// come on top.
constexpr size_t kPackageBytes = 1u << 20;

// Bytes that neither deflate nor zstd can shrink much, so each package is about 1 MiB.
std::string noise(size_t size, uint32_t seed) {
    // A 32-bit xorshift generator, giving the low byte of each state. The same seed gives the same
    // bytes, so runs compare like with like. The + 1 keeps seed 0 from starting at state 0, which
    // the shifts would never leave.
    std::string out(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return out;
}

// The id differs for each package, while "game" must match the id registered with the registry.
// The two options give each mod a configuration schema to handle in the scan.
std::string manifest(int i) {
    const std::string id = "mod_" + std::to_string(i);
    return "{\"game_id\": \"game\", \"id\": \"" + id + "\", \"display_name\": \"Mod " + std::to_string(i) +
           "\", \"version\": \"1.0.0\", \"authors\": [\"bench\"], \"minimum_vuderu_version\": \"0.1.0\", "
           "\"config_schema\": {\"options\": [{\"id\": \"flag\", \"name\": \"Flag\", \"type\": \"Bool\"}, "
           "{\"id\": \"mode\", \"name\": \"Mode\", \"type\": \"Enum\", \"options\": [\"Off\", \"On\"]}]}}";
}

// Returns the new folder, or an empty path when it or a package file could not be created; the
// caller tests for that. mkdtemp writes the final name into `pattern`, which is why it is an
// array.
fs::path make_mods_folder() {
    char pattern[] = "/tmp/cvbench-mods.XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    const fs::path dir = pattern;
    fs::create_directories(dir / "mods");
    fs::create_directories(dir / "mod_config");
    for (int i = 0; i < kPackages; ++i) {
        const ZipEntry::Method method = i % 2 == 0 ? ZipEntry::Method::Deflated : ZipEntry::Method::Zstd;
        // Thumbnail seeds run from 1000 to 1099 and data seeds from 0 to 99, so no two entries are
        // filled from the same seed.
        const std::string thumbnail = noise(48 * 1024, static_cast<uint32_t>(i) + 1000);
        // The thumbnail's 49,152 bytes come off the 1,048,576, leaving 999,424 for the binary.
        const std::string data = noise(kPackageBytes - thumbnail.size(), static_cast<uint32_t>(i));
        const std::string archive = cvtest::make_zip({{"mod.json", manifest(i), method},
                                                      {"thumb.png", thumbnail, method},
                                                      {"mod_binary.bin", data, method},
                                                      {"mod_syms.bin", "syms", method}});
        std::FILE* f = std::fopen((dir / "mods" / ("mod_" + std::to_string(i) + ".nrm")).c_str(), "wb");
        if (f == nullptr) return {};
        std::fwrite(archive.data(), 1, archive.size(), f);
        std::fclose(f);
    }
    return dir;
}

void BM_OpenFolderOf100Packages(benchmark::State& state) {
    const fs::path dir = make_mods_folder();
    if (dir.empty()) {
        state.SkipWithError("could not write the packages");
        return;
    }
    vuderu::register_config_path(dir);
    vuderu::mods::ModRegistry registry;
    registry.register_mod_game_id("game");
    // The scan's "Opening mod" lines go nowhere while it is timed.
    std::fflush(stdout);
    // Keeps the real output open under another descriptor so it can be put back after the loop.
    // The flush before it sends text already buffered to the real output.
    const int saved_stdout = ::dup(STDOUT_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (saved_stdout < 0 || null_fd < 0 || ::dup2(null_fd, STDOUT_FILENO) < 0) {
        state.SkipWithError("could not silence standard output");
        return;
    }
    for (auto _ : state) {
        const auto failures = registry.scan_mods_folder(dir / "mods");
        // The one registry scans the same folder on each pass, so the count must be 100 every
        // time, not a growing total. The break still leads to the code that restores the output.
        if (!failures.empty() || registry.num_opened_mods() != kPackages) {
            state.SkipWithError("a package did not open");
            break;
        }
        benchmark::DoNotOptimize(registry.opened_mods.data());
    }
    // Flushed while descriptor 1 still points at /dev/null; otherwise buffered scan lines would
    // appear on the restored output.
    std::fflush(stdout);
    ::dup2(saved_stdout, STDOUT_FILENO);
    ::close(saved_stdout);
    ::close(null_fd);
    // Inverting the rate gives time per package: 20 passes in 1 s are 2,000 packages a second,
    // shown as 0.5 ms each.
    state.counters["per_package"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPackages,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenFolderOf100Packages)->Unit(benchmark::kMillisecond);

}  // namespace
