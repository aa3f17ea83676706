#pragma once
// Reads what an X server's screen shows, whatever program drew it.
#include <cstdint>
#include <string>
#include <vector>

namespace cvtest {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row; empty when the screen could not be read
};

// The whole root window of display `name` (":N").
ScreenImage grabScreen(const std::string& name);

}  // namespace cvtest
