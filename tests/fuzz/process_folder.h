#pragma once
// A folder of the fuzz process's own under /tmp, made on first use and removed
// when the process ends; each input empties it first.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace cvfuzz {

class ProcessFolder {
public:
    // Made as "/tmp/cv-fuzz-<name>.XXXXXX"; path() is empty when it could not be.
    explicit ProcessFolder(const std::string& name) {
        std::string pattern = "/tmp/cv-fuzz-" + name + ".XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ProcessFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Removes what the last input left in it.
    void clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    std::filesystem::path path_;
};

}  // namespace cvfuzz
