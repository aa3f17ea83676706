// The inspector's layout file ("ve64-imgui.ini", the GUI library's settings text)
// under libFuzzer: the input is the file, in a folder of its own. An inspector
// without a device reads it (setIniPath) and draws three frames with the windows
// the program shows ("Game editor", "Corvanthellis HUD") and a table whose column
// settings the file may hold; the second frame marks the layout changed, so the
// inspector saves it at the third, and its close saves it again. A second
// inspector reads the saved file back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "tests/renderer/presets/fuzz/inspector_layout_run.h"
#include "tests/fuzz/process_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("inspector-layout");
    if (place.path().empty()) return 0;
    place.clear();
    const std::filesystem::path file = place.path() / "ve64-imgui.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    cvfuzz::run_inspector_layout(file);
    cvfuzz::run_inspector_layout(file);  // what the first one saved
    return 0;
}
