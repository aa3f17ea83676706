// The mod installer under libFuzzer: the input's first byte chooses the name of
// a dropped file ("drop.nrm", a mod package; "drop.rtz", a texture pack;
// "drop.zip", an archive of them) and whether the staged batch is then put in
// place or cancelled; the rest is the file. Each input starts with an empty mods
// folder in a configuration folder of its own; with bit 6 of the first byte the
// file is dropped twice, from two folders. A staged batch whose files are not
// those of its records (one written over another) is a finding, and so is a
// second package of one name refused without the player being told why.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/fuzz/process_folder.h"
#include "frontend/mod_installer.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_manifest.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const char* what, const fs::path& path) {
    std::fprintf(stderr, "mod_install: %s: %s\n", what, path.c_str());
    abort();
}

// What staging promises: while a record is pending, the file to be installed at
// each of its final paths lies at that path's staged path; a mod package's is
// the package the record was made from.
void check_staged(const vuderuui::ModInstallBatch& batch) {
    for (const vuderuui::PendingModInstall& record : batch.pending) {
        const fs::path staged = vuderuui::staged_mod_path(record.target_path);
        vuderu::mods::ModOpenError error = vuderu::mods::ModOpenError::Good;
        vuderu::mods::ZipModFileHandle zip(staged, error);
        if (error != vuderu::mods::ModOpenError::Good) fail("a pending package's staged file is gone or no zip", staged);
        if (zip.file_exists("mod.json")) {
            bool read = false;
            const std::vector<uint8_t> bytes = zip.read_file("mod.json", read, vuderu::mods::kMaxManifestFileSize);
            vuderu::mods::ModManifest manifest;
            std::string ignored;
            if (!read ||
                vuderu::mods::parse_mod_manifest(manifest, bytes, ignored, nullptr) != vuderu::mods::ModOpenError::Good ||
                manifest.mod_id != record.mod_id)
                fail("a pending package's staged file is another mod's", staged);
        }
        for (const fs::path& extra : record.extra_paths)
            if (!fs::is_regular_file(vuderuui::staged_mod_path(extra)))
                fail("a pending library's staged file is gone", vuderuui::staged_mod_path(extra));
    }
}

// A package handed over twice, the first staged: the second is refused, and
// the player is told why, not the bare line of a copy that failed.
void check_second_told(const vuderuui::ModInstallBatch& batch, const fs::path& dropped) {
    const std::string name = dropped.filename().string();
    if (batch.pending.empty() || batch.pending.front().target_path.filename() != name) return;
    const std::string bare = "Unable to install " + name + " to mod directory.";
    bool told = false;
    for (const std::string& line : batch.errors) {
        if (line == bare) fail("the second of one name is refused without why", dropped);
        told = told || (line.rfind(bare, 0) == 0 && line.size() > bare.size());
    }
    if (!told) fail("the second of one name is not told", dropped);
}

}  // namespace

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
    // With bit 6 the same file is dropped a second time, from another folder.
    std::vector<fs::path> paths = {dropped};
    if (data[0] & 0x40) {
        fs::create_directories(place.path() / "downloads" / "again", ec);
        paths.push_back(place.path() / "downloads" / "again" / dropped.filename());
        fs::copy_file(dropped, paths.back(), fs::copy_options::overwrite_existing, ec);
    }
    vuderuui::ModInstallBatch batch;
    vuderuui::prepare_mod_install(paths, batch);
    check_staged(batch);
    if (paths.size() == 2) check_second_told(batch, dropped);
    std::vector<std::string> messages;
    if (data[0] & 0x80)
        vuderuui::commit_mod_install(batch, messages);
    else
        vuderuui::cancel_mod_install(batch, messages);
    return 0;
}
