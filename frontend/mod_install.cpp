#include "frontend/mod_install.h"

#include <system_error>

#include "common/log.h"
#include "frontend/mod_menu.h"
#include "frontend/prompts.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/staged_install.h"

namespace vuderuui {
namespace {

bool is_installable(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    return extension == ".nrm" || extension == ".zip" || extension == ".rtz";
}

}  // namespace

bool StagedInstall::replaces_installed() const {
    std::error_code error;
    for (const StagedFile& file : files)
        if (std::filesystem::exists(file.target, error)) return true;
    return false;
}

StagedInstall stage_files(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& mods_folder) {
    StagedInstall install;
    for (const std::filesystem::path& path : paths) {
        std::error_code error;
        if (!is_installable(path) || !std::filesystem::is_regular_file(path, error)) {
            cvlog::log(cvlog::Mods, "not a mod, not installed: %s", path.string().c_str());
            continue;
        }
        StagedFile file;
        file.target = mods_folder / path.filename();
        file.staged = file.target;
        file.staged += vuderu::mods::kStagedSuffix;
        std::filesystem::copy_file(path, file.staged, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            cvlog::log(cvlog::Mods, "cannot install %s: %s", path.string().c_str(), error.message().c_str());
            std::filesystem::remove(file.staged, error);
            continue;
        }
        install.files.push_back(std::move(file));
    }
    return install;
}

void complete_staged_install(const StagedInstall& install) {
    for (const StagedFile& file : install.files) {
        std::error_code error;
        std::filesystem::rename(file.staged, file.target, error);
        if (error)
            cvlog::log(cvlog::Mods, "cannot install %s: %s", file.target.string().c_str(), error.message().c_str());
    }
}

void discard_staged_install(const StagedInstall& install) {
    for (const StagedFile& file : install.files) {
        std::error_code error;
        std::filesystem::remove(file.staged, error);
    }
}

void drop_files(const std::vector<std::filesystem::path>& paths) {
    StagedInstall install = stage_files(paths, vuderu::get_mods_directory());
    if (install.files.empty()) return;
    if (install.replaces_installed()) {
        open_overwrite_mods_prompt(install);
        return;
    }
    complete_staged_install(install);
    update_mod_list(true);
}

}  // namespace vuderuui
