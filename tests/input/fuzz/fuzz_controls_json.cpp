// "controls.json" under libFuzzer: the input is the file, in a folder of its own
// with no earlier copy; each input starts from a fresh input library, reads the
// file (or passes it over for the defaults, as the start-up does), writes the
// profiles and controllers back and reads the written file again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/fuzz/process_folder.h"
#include "input/controls_file.h"
#include "tests/input/fresh_input_system.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("controls");
    if (place.path().empty()) return 0;
    std::error_code ec;
    place.clear();
    const fs::path file = place.path() / "controls.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    cvtest::FreshInputSystem input;
    vuderuinput::load_controls(file);
    vuderuinput::save_controls(file);
    input.renew();
    vuderuinput::load_controls(file);
    return 0;
}
