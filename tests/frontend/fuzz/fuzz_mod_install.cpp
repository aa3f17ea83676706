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

#include "tests/fuzz/process_folder.h"
#include "frontend/mod_installer.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_folders.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("mod-install");
    if (place.path().empty() || size < 1) return 0;
    std::error_code ec;
    place.clear();
    vuderu::register_config_path(place.path() / "config");
    vuderu::mods::prepare_mod_folders();
    fs::create_directories(place.path() / "downloads", ec);
    static const char* const kNames[] = {"drop.nrm", "drop.rtz", "drop.zip"};
    const fs::path dropped = place.path() / "downloads" / kNames[data[0] % 3];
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
