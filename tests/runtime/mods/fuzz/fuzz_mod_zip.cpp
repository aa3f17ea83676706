// A mod package's zip reader under the fuzzer: the input is the archive, opened
// from memory; the files every scan and load reads are read at their caps, and
// a few others at the general cap.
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
    return 0;
}
