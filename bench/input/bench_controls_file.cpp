// Loading and saving "controls.json" with 50 profiles.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "input/controller_registry.h"
#include "input/controls_file.h"
#include "input/profiles.h"

namespace {

using namespace vuderuinput;

// Holds a temporary folder with a saved controls file for as long as the process runs. When a step
// of the setup fails, ok stays false and both benchmarks skip.
struct ControlsFolder {
    ControlsFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cvbench.XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable buffer. On failure the
        // folder stays empty.
        if (mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
        }
        create_sp_profiles();
        // 2 single-player profiles, 40 controller profiles with their registry
        // entries and 8 custom keyboard profiles: 50 in all.
        for (int i = 0; i < 40; ++i) {
            ControllerGUID guid;
            guid.serial = "SN" + std::to_string(i);
            guid.vendor = 0x045E;
            // Serial and product differ from pad to pad (products 0x0200 to 0x0227), so each GUID
            // is distinct and gets its own profile.
            guid.product = 0x0200 + i;
            guid.version = 1;
            guid.crc16 = 0xBEEF;
            guid.hash = compute_controller_hash(guid.vendor, guid.product, guid.version, guid.crc16);
            set_controller_profile(guid, get_or_create_controller_profile(guid));
        }
        for (int i = 0; i < 8; ++i) {
            const int32_t p = add_profile("custom_" + std::to_string(i), "Custom", InputDevice::Keyboard, true);
            apply_default_bindings(p, InputDevice::Keyboard);
        }
        path = folder / "controls.json";
        // The empty-folder test comes first because path would then be a bare "controls.json" in
        // the working directory. Saving here lets the load benchmark run without the save
        // benchmark.
        ok = !folder.empty() && get_profile_count() == 50 && save_controls(path);
    }
    ~ControlsFolder() {
        std::error_code ec;
        // With the error_code overload a file system error does not throw out of the destructor.
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::filesystem::path path;
    bool ok = false;
};

ControlsFolder& controls() {
    static ControlsFolder c;
    return c;
}

void BM_SaveControls50Profiles(benchmark::State& state) {
    ControlsFolder& c = controls();
    if (!c.ok) {
        state.SkipWithError("could not prepare the controls file");
        return;
    }
    for (auto _ : state) {
        if (!save_controls(c.path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveControls50Profiles)->Unit(benchmark::kMillisecond);

void BM_LoadControls50Profiles(benchmark::State& state) {
    ControlsFolder& c = controls();
    if (!c.ok) {
        state.SkipWithError("could not prepare the controls file");
        return;
    }
    for (auto _ : state) {
        if (!load_controls(c.path)) {
            state.SkipWithError("load failed");
            break;
        }
    }
    // Read after many loads: a load that added profiles instead of replacing them would push this
    // above 50.
    state.counters["profiles"] = get_profile_count();
}
BENCHMARK(BM_LoadControls50Profiles)->Unit(benchmark::kMillisecond);

}  // namespace
