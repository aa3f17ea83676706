// "hud.json" under libFuzzer: the input is the file, in a settings folder of its
// own; it is read into the override table as at start-up, saved back (keeping
// what else it holds) and the saved file read again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "port/hud/hud_classes.h"
#include "port/hud_inspector.h"
#include "runtime/config_path.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The folder is removed when the process ends.
    static const struct Folder {
        fs::path path;
        Folder() {
            char pattern[] = "/tmp/cv-fuzz-hud-json.XXXXXX";
            const char* made = ::mkdtemp(pattern);
            if (made != nullptr) path = made;
            vuderu::register_config_path(path);
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    } place;
    if (place.path.empty()) return 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(place.path, ec)) fs::remove_all(entry.path(), ec);
    std::ofstream(place.path / "hud.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    cv::hud::clear_overrides();
    cv::hud::load_hud_json();
    cv::hud::HudInspector::save();
    cv::hud::clear_overrides();
    cv::hud::load_hud_json();
    return 0;
}
