#pragma once
// Identity keys of HUD elements: text that stays the same from frame to frame,
// made from the address word that reaches a list or texture and a 32-bit FNV-1a
// hash of what RDRAM holds there, or from a fill rectangle's colour and corners.
#include <cstdint>
#include <string>

namespace cv::hud {

// FNV-1a over the bytes of `words` RDRAM words from `address`, least significant
// byte first.
uint32_t fnv1a_words(const uint8_t* rdram, uint32_t address, int words);
// "dl:0x%08x#%08x": the list's hash over its commands up to and including the
// first G_ENDDL, 16 at most.
std::string make_dl_key(const uint8_t* rdram, uint32_t raw_address, uint32_t resolved_address);
// "tex:0x%08x#%08x": the hash of the image's first 64 bytes.
std::string make_tex_key(const uint8_t* rdram, uint32_t raw_address, uint32_t resolved_address);
// A fill rectangle's corners (w0 lower-right, w1 upper-left, 10.2 fixed point) in
// whole pixels after `scale`, and whether it covers the 320x240 frame (a clear,
// which is no element).
struct FillCorners {
    int k[4];
    bool covers_frame;
};
FillCorners fill_corners(uint32_t w0, uint32_t w1, float scale);
// "fill:0x%08x@%d,%d,%d,%d".
std::string make_fill_key(uint32_t colour, int ulx, int uly, int lrx, int lry);

}  // namespace cv::hud
