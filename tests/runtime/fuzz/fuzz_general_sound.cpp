// "general.json" and "sound.json" under the fuzzer: the input's first byte
// chooses the file (even: "general.json", odd: "sound.json") and the rest is
// its text, written in a folder of its own and loaded into the tab's store, as
// the menus make them (every general option present). Every reader of the
// applied values is asked afterwards.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "runtime/config_path.h"
#include "runtime/general_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/cv-fuzz-general.XXXXXX";
        const char* made = ::mkdtemp(pattern);
        const std::filesystem::path path = made != nullptr ? made : "/tmp";
        vuderu::register_config_path(path);
        vuderu::config::GeneralTabOptions options;
        options.has_rumble_strength = options.has_gyro_sensitivity = options.has_mouse_sensitivity = true;
        vuderu::config::create_general_tab(options);
        vuderu::config::create_sound_tab();
        return path;
    }();
    if (size == 0) return 0;
    const bool sound = (data[0] & 1) != 0;
    std::ofstream(folder / (sound ? "sound.json" : "general.json"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    vuderu::config::Config& store = sound ? vuderu::config::get_sound_config() : vuderu::config::get_general_config();
    store.load();
    volatile double sum = vuderu::config::get_main_volume() + vuderu::config::get_rumble_strength() +
                          vuderu::config::get_gyro_sensitivity() + vuderu::config::get_mouse_sensitivity() +
                          vuderu::config::get_joystick_deadzone();
    volatile bool flags = vuderu::config::get_background_input() || vuderu::config::get_debug_mode() ||
                          vuderu::config::has_rumble_option() || vuderu::config::has_mouse_option();
    (void)sum;
    (void)flags;
    return 0;
}
