/*
 * Builds the text keys by which HUD elements are recognised again. Lists and textures are hashed
 * from their resolved address, while the key shows the raw address word; fill rectangles use their
 * colour and the corners from fill_corners.
 */
#include "port/hud/hud_keys.h"

#include <cstdio>

#include "port/hud/display_list_walker.h"
#include "renderer/display_lists/records/gbi_commands.h"

namespace cv::hud {

namespace {

constexpr uint32_t kFnvBasis = 0x811C9DC5u;
constexpr uint32_t kFnvPrime = 16777619u;
constexpr int kListHashCommands = 16;
constexpr int kTextureHashWords = 16;

uint32_t fnv1a_add(uint32_t hash, uint32_t word) {
    // The word's lowest byte goes in first: 0x11223344 is hashed as 44, 33, 22, 11.
    for (int b = 0; b < 4; ++b) hash = (hash ^ ((word >> (8 * b)) & 0xFFu)) * kFnvPrime;
    return hash;
}

std::string hashed_key(const char* format, uint32_t raw, uint32_t hash) {
    char text[40];
    std::snprintf(text, sizeof text, format, raw, hash);
    return text;
}

}  // namespace

uint32_t fnv1a_words(const uint8_t* rdram, uint32_t address, int words) {
    uint32_t hash = kFnvBasis;
    for (int i = 0; i < words; ++i) hash = fnv1a_add(hash, read_rdram_word(rdram, address + 4u * i));
    return hash;
}

std::string make_dl_key(const uint8_t* rdram, uint32_t raw_address, uint32_t resolved_address) {
    uint32_t hash = kFnvBasis;
    for (int i = 0; i < kListHashCommands; ++i) {
        const uint32_t w0 = read_rdram_word(rdram, resolved_address + 8u * i);
        hash = fnv1a_add(fnv1a_add(hash, w0), read_rdram_word(rdram, resolved_address + 8u * i + 4));
        // Tested after hashing, so the end command is part of the hash, while memory behind a
        // short list, which may change between frames, is not. Calls inside the list are not
        // followed.
        if ((w0 >> 24) == VE64::kF3DEX2EndDisplayList) break;
    }
    return hashed_key("dl:0x%08x#%08x", raw_address, hash);
}

std::string make_tex_key(const uint8_t* rdram, uint32_t raw_address, uint32_t resolved_address) {
    return hashed_key("tex:0x%08x#%08x", raw_address, fnv1a_words(rdram, resolved_address, kTextureHashWords));
}

// The corners come out in the order make_fill_key takes them: left, top, right, bottom. A right
// edge of 0x9FC is 639 pixels; with scale 0.5 that is 319.5, cut to 319, which is above 318 and so
// still counts as reaching the frame's edge.
FillCorners fill_corners(uint32_t w0, uint32_t w1, float scale) {
    FillCorners c;
    c.k[0] = static_cast<int>(((w1 >> 12) & 0xFFF) * 0.25f * scale);
    c.k[1] = static_cast<int>((w1 & 0xFFF) * 0.25f * scale);
    c.k[2] = static_cast<int>(((w0 >> 12) & 0xFFF) * 0.25f * scale);
    c.k[3] = static_cast<int>((w0 & 0xFFF) * 0.25f * scale);
    c.covers_frame = c.k[0] < 1 && c.k[1] < 1 && c.k[2] > 318 && c.k[3] > 238;
    return c;
}

std::string make_fill_key(uint32_t colour, int ulx, int uly, int lrx, int lry) {
    char text[64];
    std::snprintf(text, sizeof text, "fill:0x%08x@%d,%d,%d,%d", colour, ulx, uly, lrx, lry);
    return text;
}

}  // namespace cv::hud
