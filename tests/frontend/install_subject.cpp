// Installs files as the mods page does, or starts as the program does, in a
// settings folder of its own: what the kill tests run under the preloaded
// kill library (tests/support/kill_in_folder.cpp), a process a kill ends.
//
//   install_subject <settings folder> install <file>...
//       the start's set-up of the mods folders (an unfinished install taken
//       back), then the files staged and committed as "Overwrite" commits
//       them; staging errors cancel the batch as the mods page does (exit 3).
//   install_subject <settings folder> start
//       the start's set-up and scan of the mods folder; one line "mod <file
//       name> <id> <version>" per opened mod, in file-name order.
//
// The mods are of the game "g".

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "frontend/mod_installer.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_registry.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: install_subject <settings folder> install <file>... | start\n");
        return 2;
    }
    vuderu::register_config_path(argv[1]);
    vuderu::mods::prepare_mod_folders();
    {
        std::lock_guard lock(vuderu::mods::mod_registry_mutex());
        vuderu::mods::mod_registry().register_mod_game_id("g");
    }
    const std::string mode = argv[2];
    if (mode == "install") {
        std::vector<fs::path> paths(argv + 3, argv + argc);
        vuderuui::ModInstallBatch batch;
        vuderuui::prepare_mod_install(paths, batch);
        std::vector<std::string> messages;
        for (const std::string& line : batch.errors) std::printf("error %s\n", line.c_str());
        for (const std::string& line : batch.refused) std::printf("refused %s\n", line.c_str());
        if (!batch.errors.empty()) {
            vuderuui::cancel_mod_install(batch, messages);
            return 3;
        }
        vuderuui::commit_mod_install(batch, messages);
        for (const std::string& line : messages) std::printf("message %s\n", line.c_str());
        return messages.empty() ? 0 : 4;
    }
    if (mode == "start") {
        vuderu::mods::scan_mods();
        std::vector<std::string> lines;
        {
            std::lock_guard lock(vuderu::mods::mod_registry_mutex());
            for (const vuderu::mods::OpenedMod& mod : vuderu::mods::mod_registry().opened_mods)
                lines.push_back("mod " + mod.manifest.mod_root_path.filename().string() + " " + mod.manifest.mod_id +
                                " " + mod.manifest.version.to_string());
        }
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        return 0;
    }
    std::fprintf(stderr, "install_subject: no mode %s\n", mode.c_str());
    return 2;
}
