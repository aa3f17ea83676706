/*
 * Serves a pack from a zip archive through a table of names built once. `create` lists the
 * archive's directory and keeps the readable entries below the base path. Queries and iteration
 * then use the table alone, while `load` and `loadWhole` go back to the archive through
 * `with_archive` to unpack an entry.
 */
#include "renderer/textures/file_system_zip.h"

#include <vector>

namespace VE64 {
namespace {

class FileSystemZipIterator final : public FileSystemIteratorImplementation {
public:
    explicit FileSystemZipIterator(FileSystemZip::EntryMap::const_iterator node) : node_(node) {}
    const std::string& current() override { return node_->first; }
    void increment() override { ++node_; }
    bool equals(const FileSystemIteratorImplementation& other) const override {
        const auto* o = dynamic_cast<const FileSystemZipIterator*>(&other);
        // An iterator of another kind makes the cast null and compares as unequal.
        return o != nullptr && node_ == o->node_;
    }

private:
    FileSystemZip::EntryMap::const_iterator node_;
};

}  // namespace

std::unique_ptr<FileSystemZip> FileSystemZip::create(const std::filesystem::path& zipPath,
                                                     const std::string& basePath) {
    std::unique_ptr<FileSystemZip> zip(new FileSystemZip());
    if (!zip->file_.open(zipPath)) return nullptr;
    std::vector<cvzip::ZipEntry> list;
    if (!zip->with_archive([&](const cvzip::ZipReadCallback& read) {
            return cvzip::readZipDirectory(read, zip->file_.size(), list);
        })) {
        return nullptr;
    }
    zip->zipPath_ = zipPath;
    // The added slash makes the prefix match whole folder names: base `tex` takes `tex/a.png`,
    // stored as `a.png`, but not `textures/a.png`.
    zip->basePath_ = basePath.empty() ? std::string() : basePath + "/";
    zip->entries_.reserve(list.size());
    for (cvzip::ZipEntry& entry : list) {
        if (!entry.readable()) continue;
        std::string name = std::move(entry.name);  // the table's key holds it
        if (!zip->basePath_.empty()) {
            if (name.compare(0, zip->basePath_.size(), zip->basePath_) != 0) continue;
            name.erase(0, zip->basePath_.size());
        }
        // A name that occurs twice keeps the later entry.
        zip->entries_.insert_or_assign(std::move(name), std::move(entry));
    }
    // Taken only after the last insertion, since inserting can invalidate the table's iterators.
    zip->endIterator_ = std::make_shared<FileSystemZipIterator>(zip->entries_.cend());
    return zip;
}

// The reading lasts only while `how` runs, and the callback refers to it, so `how` must not keep
// the callback. False means either that the reading could not start or that `how` failed.
bool FileSystemZip::with_archive(const std::function<bool(const cvzip::ZipReadCallback&)>& how) const {
    const cvzip::ArchiveFile::Reading reading(file_);
    if (!reading.ok()) return false;
    return how([&reading](uint64_t offset, uint64_t length, uint8_t* out) { return reading.read(offset, length, out); });
}

FileSystemIterator FileSystemZip::begin() {
    return FileSystemIterator(std::make_shared<FileSystemZipIterator>(entries_.cbegin()));
}

FileSystemIterator FileSystemZip::end() { return FileSystemIterator(endIterator_); }

bool FileSystemZip::load(const std::string& path, uint8_t* data, uint64_t size) {
    auto found = entries_.find(path);
    if (found == entries_.end()) return false;
    return with_archive([&](const cvzip::ZipReadCallback& read) {
        return cvzip::extractZipEntry(read, file_.size(), found->second, data, size);
    });
}

uint64_t FileSystemZip::getSize(const std::string& path) {
    auto found = entries_.find(path);
    // This is the size the archive declares, known before anything is unpacked.
    return found == entries_.end() ? 0 : found->second.uncompressedSize;
}

bool FileSystemZip::exists(const std::string& path) { return entries_.contains(path); }

FileRead FileSystemZip::loadWhole(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const auto found = entries_.find(path);
    if (found == entries_.end() || found->second.uncompressedSize == 0) return FileRead::Missing;
    const cvzip::ZipEntry& entry = found->second;
    if (entry.uncompressedSize > limit) return FileRead::TooLarge;
    // Deflate makes at most 1032 bytes of one input byte (a match of 258 bytes
    // for every two bits); a stored entry holds its size.
    constexpr uint64_t kDeflateMostPerByte = 1032;
    // Dividing avoids the overflow a multiplication could have. For 100 packed bytes, a declared
    // 103200 gives 100 and passes, while 104232 gives 101 and is refused; rounding down lets sizes
    // just below that through.
    if ((entry.method == cvzip::kZipMethodStored && entry.compressedSize != entry.uncompressedSize) ||
        (entry.method == cvzip::kZipMethodDeflated &&
         entry.uncompressedSize / kDeflateMostPerByte > entry.compressedSize)) {
        return FileRead::Overdeclared;
    }
    if (!with_archive([&](const cvzip::ZipReadCallback& read) {
            return cvzip::extractZipEntry(read, file_.size(), entry, limit, bytes);
        })) {
        // A failed extraction may leave part of the data behind, so the buffer is emptied and its
        // memory given back.
        bytes.clear();
        bytes.shrink_to_fit();
        return FileRead::Unreadable;
    }
    return FileRead::Ok;
}

}  // namespace VE64
