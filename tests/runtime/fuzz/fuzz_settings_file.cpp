// A settings file under the fuzzer: the input is "graphics.json" in a folder of
// its own, loaded into a store of every option kind (tests/runtime/config_test_store.h).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/config_path.h"
#include "tests/runtime/config_test_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/cv-fuzz-settings.XXXXXX";
        const char* made = ::mkdtemp(pattern);
        const std::filesystem::path path = made != nullptr ? made : "/tmp";
        vuderu::register_config_path(path);
        return path;
    }();
    std::ofstream(folder / "graphics.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vuderu::config::Config store = cvtest::make_graphics_store(false);
    store.load();
    return 0;
}
