#pragma once
// What the installer's and the drops' tests share: packages as bytes and the
// contents of a folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/mod_package.h"
#include "tests/support/zip_writer.h"

namespace installtest {

// A mod package of game "g" whose "mod.json" names `id` ("Mod <id>") and `version`.
inline std::string PackageZip(const std::string& id, const std::string& version = "1.0.0") {
    std::string manifest = cvtest::mod_manifest(id);
    manifest.replace(manifest.find("\"1.0.0\""), 7, "\"" + version + "\"");
    return cvtest::make_zip({{"mod.json", manifest}});
}

// Everything below `folder`, relative, in order; the install record of a mods
// folder aside (its tests look for it by name).
inline std::vector<std::string> Listing(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->path().filename() == ".cv-install") continue;
        names.push_back(it->path().lexically_relative(folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace installtest
