#pragma once
// The stored dumps this run has read or written, a member of the runtime's
// owner: a start reads and hashes its dump once (runtime/dump_import.cpp).

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vuderu::detail {

// Which file a stored copy was when it was read or written here: a file put in
// its place, or written to since, differs in one of them.
struct StoredFileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const StoredFileIdentity&) const = default;
};

// A game's stored copy as this run last checked it: its bytes hash right.
struct CheckedDump {
    StoredFileIdentity file;
    std::vector<uint8_t> bytes;
    // Written (or found equal) by the import: the next check of the stored
    // copies passes it by its file without reading it again.
    bool imported = false;
};

struct DumpImportState {
    std::mutex mutex;
    std::map<std::string, CheckedDump> checked;  // by game id
    // Why a stored copy was deleted, by game id, until the menus tell the player.
    std::map<std::string, std::string> removed;
};

}  // namespace vuderu::detail
