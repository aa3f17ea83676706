// "hud.json" under libFuzzer: the input is the file, in a settings folder of its
// own; it is read into the override table as at start-up, saved back (keeping
// what else it holds) and the saved file read again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/fuzz/process_folder.h"
#include "port/hud/hud_classes.h"
#include "port/hud_inspector.h"
#include "runtime/config_path.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("hud-json");
    static const bool registered = (vuderu::register_config_path(place.path()), true);
    (void)registered;
    if (place.path().empty()) return 0;
    std::error_code ec;
    place.clear();
    std::ofstream(place.path() / "hud.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    cv::hud::clear_overrides();
    cv::hud::load_hud_json();
    cv::hud::HudInspector::save();
    cv::hud::clear_overrides();
    cv::hud::load_hud_json();
    return 0;
}
