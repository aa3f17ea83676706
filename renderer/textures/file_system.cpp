/*
 * Supplies the default whole-file read, built on the concrete file system's `getSize` and `load`,
 * and the wording for each outcome of such a read.
 */
#include "renderer/textures/file_system.h"

#include <cinttypes>
#include <cstdio>

namespace VE64 {

std::string describeFileRead(FileRead result, uint64_t declared, uint64_t limit) {
    char text[160];
    switch (result) {
        case FileRead::Ok: return "it was read";
        case FileRead::Missing: return "it is missing or empty";
        case FileRead::TooLarge:
            std::snprintf(text, sizeof text, "it declares %" PRIu64 " bytes, more than the %" PRIu64 " read here",
                          declared, limit);
            return text;
        case FileRead::Overdeclared:
            std::snprintf(text, sizeof text, "it declares %" PRIu64 " bytes, more than its packed data can make",
                          declared);
            return text;
        // Leaves the switch for the shared text at the end, which needs no numbers.
        case FileRead::Unreadable: break;
    }
    return "its data could not be read whole, or did not make its declared size";
}

FileRead FileSystem::loadWhole(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const uint64_t size = getSize(path);
    if (size == 0) return FileRead::Missing;
    if (size > limit) return FileRead::TooLarge;
    // The limit is checked first, so at most `limit` bytes are allocated; a file of exactly that
    // size is still read.
    bytes.resize(size);
    if (load(path, bytes.data(), size)) return FileRead::Ok;
    bytes.clear();
    bytes.shrink_to_fit();
    return FileRead::Unreadable;
}

}  // namespace VE64
