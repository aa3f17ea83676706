#pragma once
// A texture pack packed as one zip archive: mapped read-only for the life of the
// file system, its central directory read once into a table by name (the
// program's one zip reader, `common/zip_archive.h`), each file decompressed from
// the mapping straight into the caller's buffer. Stored, deflated and Zstandard
// entries are listed; directories, encrypted entries and other methods are not.
// Names with '\' answer with '/'; names are case-sensitive as written. An
// optional base path selects one folder inside the archive as the root.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "common/zip_archive.h"
#include "renderer/textures/file_system.h"

namespace VE64 {

class FileSystemZip final : public FileSystem {
public:
    // Null when the archive cannot be mapped or its directory read (an empty or
    // short file among them).
    static std::unique_ptr<FileSystemZip> create(const std::filesystem::path& zipPath, const std::string& basePath);

    FileSystemIterator begin() override;
    FileSystemIterator end() override;
    // Also false when the entry's header or data lies outside the archive, its
    // data does not make exactly its size, or its CRC-32 differs.
    bool load(const std::string& path, uint8_t* data, uint64_t size) override;
    uint64_t getSize(const std::string& path) override;
    bool exists(const std::string& path) override;
    // The path unchanged: inside an archive a file's canonical form is its name.
    std::string makeCanonical(const std::string& path) override { return path; }
    // Refused before anything is allocated when the declared size is more than
    // the entry's packed bytes can make (a stored entry's are its size, deflate
    // makes at most 1032 bytes of one); the buffer grows as the data inflates.
    FileRead loadWhole(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes) override;

    using EntryMap = std::unordered_map<std::string, cvzip::ZipEntry>;

private:
    FileSystemZip() = default;

    EntryMap entries_;
    std::shared_ptr<FileSystemIteratorImplementation> endIterator_;
    std::filesystem::path zipPath_;
    cvzip::MappedFile mappedFile_;
    std::string basePath_;
};

}  // namespace VE64
