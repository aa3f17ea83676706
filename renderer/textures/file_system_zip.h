#pragma once
// A texture pack packed as one zip archive: its central directory read once
// into a table by name (the program's one zip reader, `common/zip_archive.h`),
// each file decompressed from the archive, read by offset, straight into the
// caller's buffer. No descriptor is held between reads, and an archive that is
// no longer the file that was opened (changed, replaced or removed since) or is
// cut short while it is read loads nothing. Stored, deflated and Zstandard
// entries are listed; directories, encrypted entries and other methods are not.
// Names with '\' answer with '/'; names are case-sensitive as written. An
// optional base path selects one folder inside the archive as the root.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "common/zip_archive.h"
#include "renderer/textures/file_system.h"

namespace VE64 {

class FileSystemZip final : public FileSystem {
public:
    // Null when the archive cannot be opened or its directory read (an empty or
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
    cvzip::ArchiveFile file_;
    // Runs `how` with a callback that reads the archive, once it is known to be the file opened.
    bool with_archive(const std::function<bool(const cvzip::ZipReadCallback&)>& how) const;
    std::string basePath_;
};

}  // namespace VE64
