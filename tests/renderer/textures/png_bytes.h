#pragma once
// PNG files made by tests, in memory: tightly packed RGBA rows encoded whole.
// The includer links stb.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace texturetest {

inline std::vector<uint8_t> encodePNG(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

}  // namespace texturetest
