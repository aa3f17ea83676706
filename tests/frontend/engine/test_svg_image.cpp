/*
 * Checks the conversion of premultiplied ARGB pixels to straight RGBA bytes. One test sweeps the
 * full grid of alpha and colour values and compares the result with plain integer division; the
 * other feeds rows that are longer than their picture is wide. Both pack their input with argb()
 * and compare the vector that the converter fills.
 */
#include "frontend/engine/svg_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

}  // namespace

// Every alpha with every colour value gives what straight division gives:
// min(255, c * 255 / a), the colour unchanged at alpha 0.
TEST(CairoArgbToRgba, UnpremultipliesEveryAlphaAndColourLikeDivision) {
    constexpr int kWidth = 256, kHeight = 256;
    std::vector<uint8_t> argb_bytes(static_cast<size_t>(kWidth) * kHeight * 4);
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c) {
            // Row is alpha and column is colour. The three channels carry different values so that
            // swapped channels show, and many colours exceed their alpha, which puts the clamp to
            // 255 to work.
            const uint32_t px = argb(a, c, 255 - c, (c * 7) & 255);
            std::memcpy(&argb_bytes[(a * kWidth + c) * 4], &px, 4);
        }
    std::vector<uint8_t> rgba;
    docengine::CairoArgbToRgba(argb_bytes.data(), kWidth * 4, kWidth, kHeight, rgba);
    ASSERT_EQ(rgba.size(), argb_bytes.size());
    // Truncating: 64 at alpha 128 gives 127, while 200 at alpha 100 gives 510 and is held to 255.
    auto straight = [](uint32_t v, uint32_t a) { return a == 0 ? v : std::min<uint32_t>(255, v * 255 / a); };
    int wrong = 0;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c) {
            const uint8_t* o = &rgba[(a * kWidth + c) * 4];
            const uint32_t want[4] = {straight(c, a), straight(255 - c, a), straight((c * 7) & 255, a), a};
            // Counts each mismatch but prints the first five, so a broken table does not flood the
            // log.
            for (int k = 0; k < 4; ++k)
                if (o[k] != want[k] && ++wrong <= 5)
                    ADD_FAILURE() << "alpha " << a << " colour " << c << " channel " << k << ": " << int(o[k])
                                  << " instead of " << want[k];
        }
    EXPECT_EQ(wrong, 0);
}

// Rows are read at the stride; the bytes past each row's width are not pixels.
TEST(CairoArgbToRgba, ReadsRowsAtTheStride) {
    // The stride of 12 bytes holds three pixels and the width is two, so the third of each row is
    // padding.
    const uint32_t rows[2][3] = {{argb(255, 10, 20, 30), argb(128, 64, 32, 16), 0xDEADBEEF},
                                 {argb(0, 0, 0, 0), argb(1, 1, 0, 1), 0xDEADBEEF}};
    std::vector<uint8_t> rgba;
    docengine::CairoArgbToRgba(reinterpret_cast<const uint8_t*>(rows), 12, 2, 2, rgba);
    const std::vector<uint8_t> want = {10, 20, 30, 255, 127, 63, 31, 128, 0, 0, 0, 0, 255, 0, 255, 1};
    EXPECT_EQ(rgba, want);
}
