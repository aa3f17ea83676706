#include "renderer/textures/file_system_directory.h"

#include <algorithm>
#include <fstream>

namespace VE64 {
namespace fs = std::filesystem;

namespace {

// Whether `path`, every link in it followed, lies inside the canonical `root`.
bool resolvesInside(const fs::path& path, const fs::path& root) {
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    if (error) return false;
    const fs::path relative = target.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

class FileSystemDirectoryIterator final : public FileSystemIteratorImplementation {
public:
    FileSystemDirectoryIterator() = default;  // exhausted
    explicit FileSystemDirectoryIterator(const fs::path& root) : rootPath_(root), walk_(root) { skipToFile(); }

    const std::string& current() override {
        if (!currentPathValid_) {
            // The walk starts at the canonical root, so the entry's path is
            // relative to it lexically (a link's own name, not its target).
            currentPath_ = walk_->path().lexically_relative(rootPath_).string();
            currentPathValid_ = true;
        }
        return currentPath_;
    }
    void increment() override {
        currentPathValid_ = false;
        ++walk_;
        skipToFile();
    }
    bool equals(const FileSystemIteratorImplementation& other) const override {
        const auto* o = dynamic_cast<const FileSystemDirectoryIterator*>(&other);
        return o != nullptr && walk_ == o->walk_;
    }

private:
    void skipToFile() {
        while (walk_ != fs::recursive_directory_iterator()) {
            std::error_code error;
            // Following links: a link to a file of the pack counts as a file; one
            // that leads outside the pack is not followed.
            if (fs::is_regular_file(walk_->path(), error) && resolvesInside(walk_->path(), rootPath_)) return;
            ++walk_;
        }
    }

    fs::path rootPath_;
    fs::recursive_directory_iterator walk_;
    std::string currentPath_;
    bool currentPathValid_ = false;
};

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The relative form of `path` under `root`, or empty when it lies outside.
std::string relativeInside(const fs::path& path, const fs::path& root) {
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return {};
    return relative.string();
}

}  // namespace

std::unique_ptr<FileSystemDirectory> FileSystemDirectory::create(const fs::path& folder) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error || !fs::is_directory(root, error)) return nullptr;
    return std::unique_ptr<FileSystemDirectory>(new FileSystemDirectory(root));
}

FileSystemDirectory::FileSystemDirectory(fs::path root)
    : rootPath_(std::move(root)), endIterator_(std::make_shared<FileSystemDirectoryIterator>()) {}

FileSystemIterator FileSystemDirectory::begin() {
    return FileSystemIterator(std::make_shared<FileSystemDirectoryIterator>(rootPath_));
}

FileSystemIterator FileSystemDirectory::end() { return FileSystemIterator(endIterator_); }

fs::path FileSystemDirectory::join(const std::string& path) const {
    const fs::path relative = fs::path(path).lexically_normal();
    if (path.empty() || relative.is_absolute() || relative.has_root_name() ||
        (!relative.empty() && *relative.begin() == "..")) {
        return {};
    }
    const fs::path full = rootPath_ / relative;
    // A link on the way that leads outside the pack is not followed. A path that
    // does not exist stays as it is: asking for it finds nothing.
    std::error_code error;
    if (fs::exists(fs::symlink_status(full, error)) && !resolvesInside(full, rootPath_)) return {};
    return full;
}

bool FileSystemDirectory::load(const std::string& path, uint8_t* data, uint64_t size) {
    const fs::path full = join(path);
    if (full.empty()) return false;
    std::error_code error;
    // Only regular files: a FIFO or device would block the reader.
    if (!fs::is_regular_file(full, error)) return false;
    const uint64_t actual = fs::file_size(full, error);
    if (error || actual > size) return false;
    std::ifstream file(full, std::ios::binary);
    if (!file) return false;
    file.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(actual));
    return static_cast<uint64_t>(file.gcount()) == actual;
}

uint64_t FileSystemDirectory::getSize(const std::string& path) {
    const fs::path full = join(path);
    if (full.empty()) return 0;
    std::error_code error;
    if (!fs::is_regular_file(full, error)) return 0;
    const uint64_t size = fs::file_size(full, error);
    return error ? 0 : size;
}

bool FileSystemDirectory::exists(const std::string& path) {
    const fs::path full = join(path);
    if (full.empty()) return false;
    std::error_code error;
    const fs::file_status status = fs::status(full, error);
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory &&
        error != std::errc::filename_too_long && error != std::errc::invalid_argument) {
        throw fs::filesystem_error("exists", full, error);
    }
    return fs::exists(status);
}

std::string FileSystemDirectory::makeCanonical(const std::string& path) {
    const fs::path full = join(path);
    if (full.empty()) return {};
    std::error_code error;
    fs::path canonical = fs::canonical(full, error);
    if (error) {
        // Component by component, the one entry that differs only in letter case.
        fs::path built = rootPath_;
        for (const fs::path& component : full.lexically_relative(rootPath_)) {
            if (fs::exists(fs::symlink_status(built / component, error))) {
                built /= component;
                continue;
            }
            fs::path match;
            int matches = 0;
            for (fs::directory_iterator it(built, error), end; !error && it != end; it.increment(error)) {
                if (equalsIgnoringCase(it->path().filename().string(), component.string())) {
                    match = it->path().filename();
                    matches++;
                }
            }
            if (error || matches != 1) return {};
            built /= match;
        }
        canonical = fs::canonical(built, error);
        if (error) return {};
    }
    return relativeInside(canonical, rootPath_);
}

}  // namespace VE64
