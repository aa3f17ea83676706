// A mod package's zip reader under the fuzzer: the input is the archive, opened
// from memory; the files every scan and load reads are read at their caps, and
// a few others at the general cap; then what the installer reads of an
// archive: every entry's name into its 1024-byte buffer and its data through a
// writer that takes what it is given.
#include <cstddef>
#include <cstdint>

#include "runtime/mods/mod_file_handle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuderu::mods;
    ModOpenError error = ModOpenError::DoesNotExist;
    ZipModFileHandle handle(data, size, error);
    if (error != ModOpenError::Good) return 0;
    bool exists = false;
    handle.read_file("mod.json", exists, kMaxManifestFileSize);
    handle.read_file("thumb.png", exists, kMaxThumbnailFileSize);
    for (const char* name : {"mod_binary.bin", "mod_syms.bin", "data.bin", "data.zst", "patch.bps"}) {
        handle.read_file(name, exists);
        handle.file_exists(name);
    }
    handle.file_exists_ignoring_case("ve64.json");
    char name[1024];
    for (size_t i = 0; i < handle.entry_count(); ++i) {
        handle.entry_name(i, name, sizeof name);
        handle.extract_entry(i, [](uint64_t, const uint8_t*, size_t count) { return count; });
    }
    return 0;
}
