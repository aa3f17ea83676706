#pragma once
// The set-up of the one-part scenery objects of code files 21 and 22 (floors,
// lifts, gates, moving pieces, glows): the part built tinted with the area's
// colour or with the module's own display list, then the object's first state.
// Written once; each set-up routine is a row of `scenery_setup`.
#include <cstdint>

#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::area_modules {

// The part's animation: kind `kind` entry `entry`; kind 0 is the object's own
// kind; an entry of kEntryByte13 is the placement record's byte +0x13.
// `pulse` picks by that byte from the glow table (0: 1287/3, 1: 1287/4,
// 2: 1288/2, 3: 1288/6, other values no animation).
// `entry_if_variant`, when not kKeep, is the entry taken instead while the
// placement record's variant byte +0x10 is nonzero; `model` follows the call
// with set_model_animation_ex(object, kind, 0, 1.0, 1, 0).
inline constexpr int16_t kEntryByte13 = -1;
inline constexpr int16_t kKeep = -1;  // a colour byte the template's value keeps
struct SceneryAnimation {
    uint16_t kind;
    int16_t entry;
    bool pulse = false;
    int16_t entry_if_variant = kKeep;
    bool model = false;
};

// What a set-up row adds to the common build.
enum class SceneryExtra : uint8_t {
    none,
    scroll,     // kind 1280's entry 4 as the part's entry, speed +0x9C from module data
    collision,  // the collision record from kind 1282's entry 4, flag word |= 0x800
    placement_position,  // position := the placement record's tenths (no angles)
    park_below,  // position := (0.0, -1000.0, 0.0), countdown +0x92 := extra_at
};

struct Scenery {
    bool own_display;       // else tinted (render word 0x400, list 0x8017AF38, area colour)
    bool placed;            // place_part_from_spawn_record (tinted builds)
    bool freezable;
    uint8_t files;          // 0: none; 1: request_kind_resources, then freezable; 2: freezable, then the request
    SceneryAnimation animation;
    uint32_t priority;      // 0 for a template copy carrying 0x80000000 and no priority call
    uint32_t display = 0;   // own display: the module's list
    uint32_t render = 0;    // own display: bits or-ed into the render word
    int16_t c1[4] = {kKeep, kKeep, kKeep, kKeep};
    int16_t c2[4] = {kKeep, kKeep, kKeep, kKeep};
    bool scale = true;
    uint16_t frames = 0;    // +0x90 when nonzero
    SceneryExtra extra = SceneryExtra::none;
    uint32_t extra_at = 0;  // scroll: the module float of the speed; park_below: the countdown
    uint16_t wait_flag = 0; // nonzero: the routine ends at once, each frame, while this event flag is clear
    uint16_t flag = 0;      // nonzero: event_flag_test(flag) chooses `next_if_flag`
    uint32_t next = 0, next_if_flag = 0;
};

// The scenery set-up of `row`.
void scenery_setup(uint8_t* rdram, vuderu_context* ctx, Site at, Scenery row);

// The pieces the hand-written set-ups share: the kind files asked for (false
// while they are not resident), the tinted build of part 0 without its
// animation step (`animate` runs between the colours and the scale).
bool scenery_files_ready(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
template <typename Animate>
void tinted_build(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool placed, Animate animate, const char* name,
                  uint32_t vram);

// part_create_b with the main segment's part template copied to the stack,
// its priority word replaced.
void template_part_b(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority);
// The compact record of part 0 (0, reported once, when the object has none).
uint32_t scenery_compact(uint8_t* rdram, uint32_t object, const char* name, uint32_t vram);
void tinted_build_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool placed, const char* name,
                        uint32_t vram);
void scale_one(uint8_t* rdram, uint32_t compact);

template <typename Animate>
void tinted_build(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool placed, Animate animate, const char* name,
                  uint32_t vram) {
    tinted_build_start(rdram, ctx, object, placed, name, vram);
    animate();
    if (const uint32_t c = scenery_compact(rdram, object, name, vram)) scale_one(rdram, c);
}

}  // namespace game::area_modules
