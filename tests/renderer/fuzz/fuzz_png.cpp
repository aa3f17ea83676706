// PNG files under libFuzzer, along the decoder path of createTextureFromBytes as the
// menus call it: an image whose header declares a side above the menus' 4096
// (kMaxQueuedImageSize) is refused before decoding, then decodePNG checks the
// signature, reads the image's size and decodes it to RGBA. Every decoded pixel
// row is read, so AddressSanitizer sees a short result.
#include <cstddef>
#include <cstdint>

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
    const VE64::DecodedPNG png = VE64::decodePNG(data, size, kMaxSide);
    if (!png.pixels) return 0;
    uint32_t sum = 0;
    const size_t count = size_t(png.width) * size_t(png.height) * 4;
    for (size_t i = 0; i < count; i += 61) sum += png.pixels.get()[i];
    sum += png.pixels.get()[count - 1];
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
