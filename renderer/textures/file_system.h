#pragma once
// The small read-only file system texture packs are read through, so that the
// same pack code works on a folder (`FileSystemDirectory`) and on a zip archive
// (`FileSystemZip`). A file system is rooted at one folder or archive; every
// path handed to it is relative to that root, UTF-8. It lists every file, reads
// whole files into a caller's buffer, answers sizes and existence, and gives a
// path's canonical relative form. After construction nothing changes: the
// upload and streaming threads read one pack at once.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VE64 {

// A pack path with its backslashes turned into slashes.
inline std::string forwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

class FileSystemIteratorImplementation {
public:
    virtual ~FileSystemIteratorImplementation() = default;
    // The current file's path relative to the root.
    virtual const std::string& current() = 0;
    virtual void increment() = 0;
    // Given another implementation of the same kind.
    virtual bool equals(const FileSystemIteratorImplementation& other) const = 0;
};

// A copyable position; copies share one implementation, so incrementing one
// moves them all.
class FileSystemIterator {
public:
    explicit FileSystemIterator(std::shared_ptr<FileSystemIteratorImplementation> implementation)
        : implementation_(std::move(implementation)) {}
    const std::string& operator*() const { return implementation_->current(); }
    FileSystemIterator& operator++() {
        implementation_->increment();
        return *this;
    }
    bool operator==(const FileSystemIterator& other) const { return implementation_->equals(*other.implementation_); }
    bool operator!=(const FileSystemIterator& other) const { return !(*this == other); }

private:
    std::shared_ptr<FileSystemIteratorImplementation> implementation_;
};

// What reading a whole file gave.
enum class FileRead {
    Ok,
    Missing,       // no such file (or an empty one)
    TooLarge,      // larger than the reader's limit
    Overdeclared,  // an archive entry declaring more than its packed bytes can make
    Unreadable,    // the bytes could not be read whole, or did not make the declared size
};

// Why a read was refused, for a log line: "it declares N bytes, ..." and so on.
std::string describeFileRead(FileRead result, uint64_t declared, uint64_t limit);

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileSystemIterator begin() = 0;
    virtual FileSystemIterator end() = 0;
    // Places the file's bytes in `data`, which holds `size` bytes (callers pass
    // `getSize`); false when it is missing, unreadable or does not fit.
    virtual bool load(const std::string& path, uint8_t* data, uint64_t size) = 0;
    // 0 when the file is missing or cannot be queried.
    virtual uint64_t getSize(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The canonical relative form of a path, or empty when it has none.
    virtual std::string makeCanonical(const std::string& path) = 0;
    // The whole file into `bytes`, if it holds at most `limit` bytes. A size an
    // archive only declares never sizes the buffer: it grows as the data comes.
    // Here: `getSize`, then `load` into a buffer of that size.
    virtual FileRead loadWhole(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes);
};

}  // namespace VE64
