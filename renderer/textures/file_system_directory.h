#pragma once
// A texture pack in a folder. The walk visits every regular file below the root
// (links to files of the pack count as files; links to folders are not entered).
// Paths that leave the root, absolute ones, ".." past it or a symbolic link that
// leads outside it, are refused by every operation: a pack's database never
// chooses a file elsewhere. A path that does
// not exist as written is matched component by component without regard to
// ASCII letter case when exactly one entry matches, so packs made on
// case-insensitive volumes keep working.
#include <filesystem>
#include <memory>

#include "renderer/textures/file_system.h"

namespace VE64 {

class FileSystemDirectory final : public FileSystem {
public:
    // Null when the folder does not exist.
    static std::unique_ptr<FileSystemDirectory> create(const std::filesystem::path& folder);

    FileSystemIterator begin() override;
    FileSystemIterator end() override;
    bool load(const std::string& path, uint8_t* data, uint64_t size) override;
    uint64_t getSize(const std::string& path) override;
    // Throws std::filesystem::filesystem_error when the query fails for a reason
    // other than the path not existing.
    bool exists(const std::string& path) override;
    std::string makeCanonical(const std::string& path) override;

private:
    explicit FileSystemDirectory(std::filesystem::path root);
    // root / path, or empty when the path leaves the root.
    std::filesystem::path join(const std::string& path) const;

    std::filesystem::path rootPath_;  // canonical
    std::shared_ptr<FileSystemIteratorImplementation> endIterator_;
};

}  // namespace VE64
