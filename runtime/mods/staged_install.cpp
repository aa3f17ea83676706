/*
 * Finishes installs by renaming staged files to their final names. It works in two passes, first
 * collecting the paths and then renaming, so the folder does not change while it is being
 * iterated.
 */
#include "runtime/mods/staged_install.h"

#include <system_error>

#include "common/log.h"

namespace vuderu::mods {

std::vector<std::string> complete_staged_files(const std::filesystem::path& folder) {
    std::vector<std::string> moved;
    std::error_code error;
    std::vector<std::filesystem::path> staged;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        std::string name = path.filename().string();
        const std::string suffix = kStagedSuffix;
        // The strict size test leaves out a file called just ".new", which would have no name
        // left.
        if (name.size() > suffix.size() && name.ends_with(suffix) && it->is_regular_file(error)) staged.push_back(path);
    }
    for (const std::filesystem::path& path : staged) {
        std::filesystem::path target = path;
        // Only the last extension goes: "a.nrm.new" becomes "a.nrm".
        target.replace_extension();  // drops ".new"
        std::error_code move_error;
        std::filesystem::rename(path, target, move_error);
        if (move_error) {
            cvlog::log(cvlog::Mods, "cannot install %s: %s", target.string().c_str(), move_error.message().c_str());
            continue;
        }
        moved.push_back(target.filename().string());
    }
    return moved;
}

}  // namespace vuderu::mods
