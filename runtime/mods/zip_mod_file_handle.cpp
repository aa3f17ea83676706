// A zip package's files, read through the program's one zip reader: the
// central directory is read once into a table by name; each file is then
// decompressed from the mapped archive (or the caller's memory range).

#include <unordered_map>

#include "common/zip_archive.h"
#include "runtime/mods/mod_file_handle.h"

namespace vuderu::mods {

// The archive's bytes and its readable entries by name (a name that occurs
// twice keeps the later entry).
struct ZipSource {
    cvzip::MappedFile mapped;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    std::unordered_map<std::string, cvzip::ZipEntry> entries;

    bool read_directory() {
        std::vector<cvzip::ZipEntry> list;
        if (!cvzip::readZipDirectory(data, size, list)) return false;
        for (cvzip::ZipEntry& entry : list) {
            // Encrypted entries and unknown methods exist but cannot be read.
            if (entry.directory) continue;
            std::string name = entry.name;
            entries.insert_or_assign(std::move(name), std::move(entry));
        }
        return true;
    }
};

ZipModFileHandle::ZipModFileHandle(const std::filesystem::path& path, ModOpenError& error)
    : source_(std::make_unique<ZipSource>()) {
    if (!source_->mapped.open(path, false)) {
        error = ModOpenError::FileReadError;
        return;
    }
    source_->data = source_->mapped.data();
    source_->size = source_->mapped.size();
    error = source_->read_directory() ? ModOpenError::Good : ModOpenError::InvalidZip;
}

ZipModFileHandle::ZipModFileHandle(const uint8_t* data, size_t size, ModOpenError& error)
    : source_(std::make_unique<ZipSource>()) {
    source_->data = data;
    source_->size = data != nullptr ? size : 0;
    error = source_->read_directory() ? ModOpenError::Good : ModOpenError::InvalidZip;
}

ZipModFileHandle::~ZipModFileHandle() = default;

const cvzip::ZipEntry* ZipModFileHandle::locate(const std::string& path) const {
    if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
    auto found = source_->entries.find(path);
    return found == source_->entries.end() ? nullptr : &found->second;
}

std::vector<uint8_t> ZipModFileHandle::read_file(const std::string& path, bool& exists, uint64_t max_size) {
    exists = false;
    const cvzip::ZipEntry* entry = locate(path);
    std::vector<uint8_t> bytes;
    if (entry == nullptr || !cvzip::extractZipEntry(source_->data, source_->size, *entry, max_size, bytes)) return {};
    exists = true;
    return bytes;
}

bool ZipModFileHandle::file_exists(const std::string& path) { return locate(path) != nullptr; }

}  // namespace vuderu::mods
