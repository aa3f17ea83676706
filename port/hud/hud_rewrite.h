#pragma once
// The HUD rewrite: a copy of every graphics task's list in reserved RDRAM
// (0x7A0000..0x7EFFFF, two alternating buffers) in which each classified HUD
// draw is wrapped in the renderer's extended commands that anchor it to the
// left or right edge of a wide screen, stretch it or let it spill into the
// sides. The game's own list is never written.
#include <cstdint>
#include <string>
#include <vector>

namespace cv::hud {

struct HudRewrite {
    static constexpr uint32_t kBufferA = 0x7A0000;
    static constexpr uint32_t kBufferB = 0x7C8000;
    static constexpr uint32_t kCapacity = 0x28000;
    static constexpr int kCommandsPerList = 40000;
    static constexpr int kMaxCopiedDepth = 9;

    // `shadow`: what the rewrite last wrote into this buffer (zero before its
    // first use); a write over RDRAM that differs from it stops the rewrite,
    // since the game then keeps something there.
    HudRewrite(uint8_t* rdram, uint32_t buffer_base, std::vector<uint32_t>& shadow);

    uint8_t* rdram;
    uint32_t buffer_base;
    uint32_t capacity = kCapacity;
    uint32_t used = 0;
    bool failed = false;
    bool in_use = false;  // the buffer held something the rewrite did not write
    uint32_t segments[16] = {};
    uint32_t colour_image_width = 320;
    bool viewport_seen = false, scissor_seen = false, projection_seen = false;
    uint32_t last_viewport[2] = {}, last_scissor[2] = {}, last_projection[2] = {};
    uint32_t texture_image = 0;
    std::string texture_key;
    uint32_t fill_colour = 0;
    int32_t classified_draws = 0;

    uint32_t copy_list(uint32_t list, int depth);
    void open_list_element(int32_t c);
    void close_list_element(int32_t c);
    void open_rect_element(int32_t c);
    void close_rect_element(int32_t c);

private:
    std::vector<uint32_t>& shadow_;
    void write(uint32_t w0, uint32_t w1);
    void write(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
    void write_words(const uint32_t* words, uint32_t count);
    void put_word(uint32_t offset, uint32_t value);
    void write_extended_scissor();
    void write_wrapper(int place, int32_t c);
};

// Prints "[cv-hud] <kind> <key> class <c>" once per key (CV_HUD_REWRITE_TRACE).
void trace_hud_class(const char* kind, const std::string& key, int32_t c);

}  // namespace cv::hud
