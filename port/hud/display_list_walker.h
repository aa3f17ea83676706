#pragma once
// The display-list walker: reads one F3DEX2-family display list straight out of
// RDRAM and follows it as the RSP would (segments, calls and branches, the
// modelview stack, the projection, the viewport and the vertex buffer). In
// element mode it turns the game's 2D drawing into screen rectangles of the
// 320x240 frame with identity keys; in census mode it only counts and records
// what the list holds. Given a pointer to write through, it snaps the game's two
// overscan scissors to the full frame in place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/rdram.h"

namespace cv::hud {

// The 32-bit word at `address` & 0x7FFFFC: every word read of the HUD inspector
// goes through this mask and so never leaves the 8 MB of RDRAM.
uint32_t read_rdram_word(const uint8_t* rdram, uint32_t address);
// Element i of the N64 fixed-point matrix at `address` (integer halves, then
// fraction halves 32 bytes on).
double read_fixed_matrix_element(const uint8_t* rdram, uint32_t address, int i);

using Matrix4 = std::array<double, 16>;  // row vectors on the left, translation in 12..14
// out = a x b.
void multiply_matrices(const Matrix4& a, const Matrix4& b, Matrix4& out);

// A raw display-list address made physical: segmented when bit 31 is clear, then
// masked with 0x1FFFFFFF.
uint32_t resolve_segmented(const uint32_t (&segments)[16], uint32_t raw);

// Opcodes 0x08..0xD2 are none of the microcode's: a walk that meets one has run
// into data.
constexpr bool is_foreign_opcode(uint32_t w0) { return w0 - 0x08000000u < 0xCB000000u; }

// One 2D element of a walk.
struct PassElement {
    std::string key;
    std::string label;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool rect = false;
};

// One rectangle of a census walk, in pixels as the command gives them.
struct CensusRect {
    char kind = 'T';  // 'T' texture rectangle, 'F' fill rectangle
    float ulx = 0, uly = 0, lrx = 0, lry = 0;
    uint32_t value = 0;  // the texture image for 'T', the fill colour for 'F'
    int32_t scissor = 0;
};

struct DisplayListPass {
    static constexpr int kMaxDepth = 12;
    static constexpr int kCommandsPerLevel = 200000;
    // One walk's whole budget: as many commands as RDRAM holds. A task's lists
    // walk no more unless they call lists in loops: a call of a list being
    // walked stops the walk at once, lists fanning out over the levels here.
    static constexpr int64_t kCommandsPerWalk = vuderu::kRdramSize / 8;
    static constexpr size_t kMaxElements = 256;
    static constexpr int kModelviewSlots = 18;

    DisplayListPass(const uint8_t* rdram, uint8_t* snap_rdram, bool collect);

    const uint8_t* rdram;
    uint8_t* snap_rdram;
    int32_t snapped_scissors = 0;
    uint32_t segments[16] = {};
    int32_t triangles = 0;
    int32_t vertex_loads = 0;
    int32_t list_commands = 0;
    int32_t commands = 0;
    int32_t matrix_loads = 0;
    int32_t left_list_walks = 0;
    std::vector<uint32_t> left_list_starts;  // the first four
    std::vector<std::pair<uint32_t, uint32_t>> movewords;  // the first eight
    uint32_t fill_colour = 0;
    uint32_t texture_image = 0;
    std::vector<std::string> viewport_texts, scissor_texts, projection_texts;
    std::vector<int32_t> projection_triangles;
    int32_t current_projection = -1;
    int32_t current_scissor = 0;
    std::vector<CensusRect> census_rects;
    std::vector<uint32_t> colour_images;
    bool collect;
    std::vector<PassElement> elements;
    Matrix4 projection{};
    std::array<Matrix4, kModelviewSlots> modelview{};
    int32_t modelview_depth = 0;
    float viewport[4] = {160, 120, 160, 120};
    float coordinate_scale = 1.0f;
    struct Slot {
        float x = 0, y = 0;
        bool valid = false;
    };
    Slot vertices[64] = {};
    uint32_t current_list = 0;
    std::string current_list_key;
    std::string texture_key;
    // Commands left of the walk's whole budget; true once it ran out, or once a
    // list called one that is being walked (whose walk would never end).
    int64_t budget = kCommandsPerWalk;
    bool budget_spent = false;
    bool called_itself = false;
    // The resolved starts of the lists being walked, one a level, outermost first.
    std::vector<uint32_t> walking;

    void walk(uint32_t list, int32_t depth);
    void add_element(const std::string& key, const std::string& label, float x0, float x1, float y0, float y1,
                     bool rect);
    void add_triangle(uint32_t a, uint32_t b, uint32_t c);

private:
    // Records the list's start as being walked; false (the walk stopped and
    // reported) when it is being walked already.
    bool enter_list(uint32_t list, uint32_t at);
    void leave_list(uint32_t list);
    void load_matrix(uint32_t w0, uint32_t w1);
    void load_vertices(uint32_t w0, uint32_t w1);
    void load_viewport(uint32_t w1);
    void rectangle(uint32_t opcode, uint32_t w0, uint32_t w1);
    void scissor(uint32_t at, uint32_t w0, uint32_t w1);
    void triangles_of(uint32_t word);
    bool orthographic() const;
};

}  // namespace cv::hud
