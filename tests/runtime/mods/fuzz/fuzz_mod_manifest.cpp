// A mod's "mod.json" under the fuzzer: the input is the manifest, read with a
// mod configuration store so that its option schema is read too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/config.h"
#include "runtime/mods/mod_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuderu::mods;
    const std::vector<uint8_t> bytes(data, data + size);
    ModManifest manifest;
    vuderu::config::Config config;
    std::string error_param;
    parse_mod_manifest(manifest, bytes, error_param, &config);
    return 0;
}
