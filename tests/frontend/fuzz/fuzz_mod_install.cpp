// The mod installer under libFuzzer: the input's first byte chooses the name of
// a dropped file ("drop.nrm", a mod package; "drop.rtz", a texture pack;
// "drop.zip", an archive of them) and whether the staged batch is then put in
// place or cancelled; the rest is the file. Each input starts with an empty mods
// folder in a configuration folder of its own.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "frontend/mod_installer.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_folders.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The folder is removed when the process ends.
    static const struct Folder {
        fs::path path;
        Folder() {
            char pattern[] = "/tmp/cv-fuzz-mod-install.XXXXXX";
            const char* made = ::mkdtemp(pattern);
            if (made != nullptr) path = made;
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    } place;
    if (place.path.empty() || size < 1) return 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(place.path, ec)) fs::remove_all(entry.path(), ec);
    vuderu::register_config_path(place.path / "config");
    vuderu::mods::prepare_mod_folders();
    fs::create_directories(place.path / "downloads", ec);
    static const char* const kNames[] = {"drop.nrm", "drop.rtz", "drop.zip"};
    const fs::path dropped = place.path / "downloads" / kNames[data[0] % 3];
    std::ofstream(dropped, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    vuderuui::ModInstallBatch batch;
    vuderuui::prepare_mod_install({dropped}, batch);
    std::vector<std::string> messages;
    if (data[0] & 0x80)
        vuderuui::commit_mod_install(batch, messages);
    else
        vuderuui::cancel_mod_install(batch, messages);
    return 0;
}
