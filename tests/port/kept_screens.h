#pragma once
// Screens the program-run tests read from a virtual X server, kept as PNG files
// in the tests' temporary folder for a person to look at. The includer links stb.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/renderer/support/screen_pixels.h"
#include "tests/renderer/textures/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace cvtest {

inline void keep_screen(const ScreenImage& screen, const std::string& name) {
    if (screen.pixels.empty()) return;
    std::vector<uint8_t> rgba;
    for (uint32_t p : screen.pixels) rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255});
    const std::vector<uint8_t> png = texturetest::encodePNG(rgba, screen.width, screen.height);
    write_file(std::filesystem::path(::testing::TempDir()) / (name + ".png"), std::string(png.begin(), png.end()));
}

}  // namespace cvtest
