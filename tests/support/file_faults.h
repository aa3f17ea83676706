#pragma once
// Files that fail the way an unlucky user's do, for the tables of file cases:
// an injected read or write error (through the safe-file layer's seam, so it
// runs without privileges) and, where the test may mount one, a small tmpfs
// that really fills up.
#include <sys/mount.h>
#include <sys/stat.h>
// <sys/mount.h> defines BLOCK_SIZE, a name other headers use for their own
// (the lock-free queue's block size): a file including both in either order compiles.
#undef BLOCK_SIZE
#undef BLOCK_SIZE_BITS

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "runtime/safe_file.h"

namespace cvtest {

// While alive, every read (open_for_reading) or write of a file whose name
// ends with `name_suffix` fails with `error`.
class InjectedFileFault {
public:
    InjectedFileFault(vuderu::FileOperation operation, int error, std::string name_suffix = "") {
        vuderu::set_file_fault_hook([=](const std::filesystem::path& path, vuderu::FileOperation op) {
            const std::string name = path.string();
            const bool match = name.size() >= name_suffix.size() &&
                               name.compare(name.size() - name_suffix.size(), name_suffix.size(), name_suffix) == 0;
            return op == operation && match ? error : 0;
        });
    }
    ~InjectedFileFault() { vuderu::set_file_fault_hook(nullptr); }
    InjectedFileFault(const InjectedFileFault&) = delete;
    InjectedFileFault& operator=(const InjectedFileFault&) = delete;
};

// A tmpfs of `bytes` mounted on `folder` (created when missing), unmounted on
// destruction; mounted() is false where the test may not mount (no privilege).
class SmallTmpfs {
public:
    SmallTmpfs(const std::filesystem::path& folder, size_t bytes) : folder_(folder) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        }
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool mounted() const { return mounted_; }
    // Makes the mounted file system read-only, as a read-only disk is: even
    // root cannot write to it then.
    bool make_read_only() {
        if (mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
        why_ = std::string("cannot make the tmpfs read-only: ") + std::strerror(errno);
        return false;
    }
    const std::string& why_not() const { return why_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

// A FIFO at `path` (a named pipe nobody writes to: opening it for reading waits).
inline bool make_fifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

}  // namespace cvtest
