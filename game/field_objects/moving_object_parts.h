#pragma once
// The moving objects' init routines as data: each member a list of parts (the
// priority given to the compact part template, the animation, the image and
// the compact record's fields), the order they are set up in, and the member's
// extra steps. One form runs a member (moving_object_parts.cpp); the helpers
// it is made of serve the families written as forms of their own.
#include <array>
#include <cstdint>

#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::field_objects::init {

inline constexpr uint32_t kPartTemplate = 0x80164F40;  // four words; the second the priority
inline constexpr uint32_t kRoomColour = 0x801BCB22;     // four bytes
inline constexpr uint32_t kColourTable = 0x802179D8;    // field colours, four bytes each
inline constexpr int16_t kKeep = -1;                    // a colour byte left as created

// The moving object's fields the init routines use.
inline constexpr uint32_t flag_word = 0x2C, timer = 0x3C, vx = 0x40, vy = 0x44, vz = 0x48, shape = 0x74,
                          prev_x = 0x78, prev_angles = 0x84, release = 0x8C, state = 0x90, subtype = 0x91,
                          work_92 = 0x92, x = 0x94, y = 0x98, z = 0x9C, pitch = 0xA0, heading = 0xA2, roll = 0xA4,
                          work_a6 = 0xA6, param = 0xA8, flags = 0xAC, hit_points = 0xB0;
inline constexpr uint32_t kShapeVisible = 0x800;

// The compact record's fields.
inline constexpr uint32_t rec_x = 0x04, rec_angles = 0x10, rec_scale = 0x18, rec_render = 0x24, rec_list = 0x30,
                          rec_image = 0x40, rec_first = 0x48, rec_second = 0x4C;
inline constexpr uint32_t part_visible = 0x22;

enum class Image : uint8_t { none, address, pointer };  // kind_entry_address, set_part_entry_pointer
enum class Render : uint8_t { none, or_bits, set19_or, set_word };
enum class List : uint8_t { none, mode, word };          // part_mode_display_list, or the word
enum class Place : uint8_t { none, object, object_raised };  // raised: y + 6.0 in single
enum class Turn : uint8_t { none, object, heading, zero_h_zero, zero_h_roll };
enum class Second : uint8_t { none, room, bytes };

struct Colour {
    int16_t r = kKeep, g = kKeep, b = kKeep, a = kKeep;
};

struct Part {
    uint32_t priority = 0;
    uint16_t kind = 0, entry = 0;
    Image image = Image::none;
    uint16_t image_kind = 0, image_entry = 0;
    Render render = Render::none;
    uint32_t bits = 0;  // ORed in (or stored for set_word)
    List list = List::none;
    uint32_t dl = 0;
    Place place = Place::none;
    Turn turn = Turn::none;
    uint32_t sx = 0, sy = 0, sz = 0;  // addresses of the scale floats; 0 = not written
    Colour first{};
    Second second = Second::none;
    Colour second_bytes{};
};

// A part whose scale is one float for x, y and z.
constexpr Part scaled_each(Part p, uint32_t s) {
    p.sx = p.sy = p.sz = s;
    return p;
}

using Extra = void (*)(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table);
inline constexpr uint8_t kAlways = 0;

struct Member {
    std::array<Part, 4> parts{};
    uint8_t count = 0;
    uint8_t last_needs_flag = 0;  // nonzero: the last part is made only with these flags bits
    std::array<uint8_t, 4> order{0, 1, 2, 3};
    Extra after_part = nullptr;  // run once the part `after_index` is set up (or right after its animation)
    uint8_t after_index = 0;
    bool hook_after_animation = false;
    Extra extra = nullptr;       // the member's extra steps, last
};

// The form of a member's row.
void parts_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const Member* m);

// ---- Helpers of the forms ---------------------------------------------------
// Makes parts from the compact template with these priorities, then gathers
// them. A part that cannot be made is reported once per routine and the object
// destroyed before anything is written through it: false then.
bool create_parts(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t object, const uint32_t* priorities,
                  uint32_t count);
// The compact record of gathered part i.
uint32_t record_of(uint8_t* rdram, uint32_t table, uint32_t i);
// Its animation (then `after_animation`, when given), image and record fields.
void setup_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table, uint32_t i, const Part& p,
                Extra after_animation = nullptr);
void object_or(uint8_t* rdram, uint32_t object, uint32_t field, uint32_t bits);
// Previous position = the position; previous angles = 0, h, 0.
void keep_previous(uint8_t* rdram, uint32_t object, bool position);

}  // namespace game::field_objects::init
