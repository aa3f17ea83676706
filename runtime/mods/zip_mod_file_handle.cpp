// A zip package's files, read through the program's one zip reader: the
// central directory is read once into a table by name; each file is then
// decompressed from the archive as it is now, read by offset (or from the
// caller's memory range). A package that is no longer the file that was
// opened is not read: its files read as not found, and `change` says why.

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "common/zip_archive.h"
#include "runtime/mods/mod_file_handle.h"
#include "runtime/safe_file.h"

namespace vuderu::mods {

// The archive's bytes, its entries in the central directory's order (folders
// included) and the files among them by name (a name that occurs twice keeps
// the later entry).
struct ZipSource {
    cvzip::ArchiveFile file;  // a package on disk; closed for one in memory
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    std::vector<cvzip::ZipEntry> list;
    std::unordered_map<std::string, size_t> files;

    // Runs `how` on the archive's bytes: a callback that reads the file as it
    // is, once it is known to be the one opened, or the range in memory.
    template <class How>
    bool with_archive(const How& how) const {
        if (!file.isOpen()) return how(data);
        const cvzip::ArchiveFile::Reading reading(file);
        if (!reading.ok()) return false;
        const cvzip::ZipReadCallback read = [&reading](uint64_t offset, uint64_t length, uint8_t* out) {
            return reading.read(offset, length, out);
        };
        return how(read);
    }

    bool read_directory() {
        if (!with_archive([this](const auto& archive) { return cvzip::readZipDirectory(archive, size, list); }))
            return false;
        for (size_t i = 0; i < list.size(); i++) {
            // Encrypted entries and unknown methods exist but cannot be read.
            if (!list[i].directory) files.insert_or_assign(list[i].name, i);
        }
        return true;
    }
};

ZipModFileHandle::ZipModFileHandle(const std::filesystem::path& path, ModOpenError& error)
    : source_(std::make_unique<ZipSource>()) {
    if (!source_->file.open(path, false)) {
        error = ModOpenError::FileReadError;
        return;
    }
    source_->size = source_->file.size();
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
    auto found = source_->files.find(path);
    return found == source_->files.end() ? nullptr : &source_->list[found->second];
}

std::vector<uint8_t> ZipModFileHandle::read_file(const std::string& path, bool& exists, uint64_t max_size) {
    exists = false;
    const cvzip::ZipEntry* entry = locate(path);
    std::vector<uint8_t> bytes;
    if (entry == nullptr || !source_->with_archive([&](const auto& archive) {
            return cvzip::extractZipEntry(archive, source_->size, *entry, max_size, bytes);
        })) {
        return {};
    }
    exists = true;
    return bytes;
}

bool ZipModFileHandle::file_exists(const std::string& path) { return locate(path) != nullptr; }

bool ZipModFileHandle::file_exists_ignoring_case(const std::string& path) const {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    for (const auto& [name, index] : source_->files)
        if (ascii_equals_ignore_case(name, path)) return true;
    return false;
}

size_t ZipModFileHandle::entry_count() const { return source_->list.size(); }

bool ZipModFileHandle::entry_name(size_t index, char* buffer, size_t size) const {
    if (index >= source_->list.size() || buffer == nullptr || size == 0) return false;
    const std::string& name = source_->list[index].name;
    const size_t n = std::min(name.size(), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return true;
}

uint64_t ZipModFileHandle::entry_size(size_t index) const {
    return index < source_->list.size() ? source_->list[index].uncompressedSize : 0;
}

bool ZipModFileHandle::entry_is_link(size_t index) const {
    return index < source_->list.size() && source_->list[index].link;
}

bool ZipModFileHandle::extract_entry(size_t index, const ZipEntryWriter& write) const {
    if (index >= source_->list.size() || source_->list[index].directory) return false;
    const cvzip::ZipEntry& entry = source_->list[index];
    return source_->with_archive(
        [&](const auto& archive) { return cvzip::extractZipEntry(archive, source_->size, entry, write); });
}

std::string ZipModFileHandle::change() const {
    if (!source_->file.isOpen() || source_->file.unchanged()) return {};
    return source_->file.path().filename().string() + " changed on disk after it was listed; press Refresh";
}

std::string package_change(const ModFileHandle* files) {
    const auto* zip = dynamic_cast<const ZipModFileHandle*>(files);
    return zip != nullptr ? zip->change() : std::string();
}

}  // namespace vuderu::mods
