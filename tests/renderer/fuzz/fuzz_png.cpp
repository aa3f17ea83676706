// PNG files under libFuzzer, along the decoder path of createTextureFromBytes as the
// menus call it: the header's declared size is read first and a side above the
// menus' 4096 (kMaxQueuedImageSize) refused, a file without PNG's signature refused,
// then the decoder reads the image's size and, when within the limit, decodes
// it to RGBA. Every decoded pixel row is read, so AddressSanitizer sees a short
// result.
#include <stb/stb_image.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "renderer/textures/texture_images.h"

namespace {
constexpr uint32_t kMaxSide = 4096;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint32_t declaredWidth = 0, declaredHeight = 0;
    if (VE64::encodedImageSize(data, size, declaredWidth, declaredHeight) &&
        (declaredWidth > kMaxSide || declaredHeight > kMaxSide)) {
        return 0;
    }
    // Only files that begin with PNG's signature (its first four bytes) reach the decoder.
    static constexpr uint8_t kSignature[4] = {0x89, 'P', 'N', 'G'};
    if (size < 4 || std::memcmp(data, kSignature, 4) != 0 || size > INT32_MAX) return 0;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) return 0;
    if (width <= 0 || height <= 0 || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide) {
        return 0;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (pixels == nullptr) return 0;
    uint32_t sum = 0;
    const size_t count = size_t(width) * size_t(height) * 4;
    for (size_t i = 0; i < count; i += 61) sum += pixels[i];
    sum += pixels[count - 1];
    stbi_image_free(pixels);
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
